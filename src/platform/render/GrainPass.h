#pragma once

#include <memory>

#include "platform/render/DrawList.h"

namespace platform {

class Material;

// The film grain: a tile of grey noise laid over the whole screen, shifted by
// "_GrainPosition" and blended at "_GrainAlpha".
class GrainPass {
public:
    // Appends the grain covering width × height pixels; nothing at alpha 0.
    void Draw(const Material& material, int width, int height, DrawList& out);
    // How strong the grain is at "_GrainAlpha" = 1 (a film look, not snow).
    static constexpr float kStrength = 0.10f;
    static constexpr int kTile = 256;

private:
    std::shared_ptr<const Image> noise_;
};

}  // namespace platform
