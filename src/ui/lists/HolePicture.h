#pragma once

#include <string>

#include "platform/ui/UISprite.h"

// A small picture of a hole for its level page: the silhouette of the hole's
// own ground, read from its ground prefab the first time the hole is asked
// for and kept for the rest of the run. Holes without a ground prefab get an
// empty picture, which the page hides.
class HolePicture {
public:
    static constexpr const char* GROUND_PREFIX = "Ground_";

    static platform::UISprite For(const std::string& fileName);
    // Forgets the pictures read so far.
    static void Clear();
};
