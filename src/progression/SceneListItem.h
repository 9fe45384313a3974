#pragma once

#include <string>

#include "platform/engine/FieldVisitor.h"

// One hole of the level list, as authored.
struct SceneListItem {
    // Ambience of the hole: Dogs 0, Crows 1, CrowsNBirds 2, Thunder 3, Regular 4,
    // Loading 5 (the sound table's ambience type; read by name or number).
    int atmosSound = 0;
    // Only included entries are played.
    bool includeScene = true;
    // Name for analytics and displays.
    std::string sceneName;
    // The engine scene to load; also the key of the hole's stored score.
    std::string fileName;
    // Par of the hole in strokes.
    int pair = 0;
    // Kind of encyclopedia entry the hole unlocks: text 0, image 1, combined 2.
    int wikiEntryType = 0;

    static constexpr int kLoadingAthmos = 5;

    void Fields(platform::FieldVisitor& f);
};
