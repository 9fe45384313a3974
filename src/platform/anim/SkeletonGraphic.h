#pragma once

#include <string>

#include "platform/anim/SkeletonPlayer.h"
#include "platform/ui/Graphic.h"

namespace platform {

// A skeletal animation on the interface canvas (the splash wipe, the intro):
// the same player as in the world, drawn in the element's own space with the
// skeleton's origin at the element's pivot, `unitSize` interface units per
// skeleton unit. Clips advance in Update, like the world's skeletons.
class SkeletonGraphic : public Graphic {
    CF_COMPONENT(SkeletonGraphic)
public:
    // Scene fields.
    std::string rig;
    std::string animationName;  // clip set on track 0 when the rig loads (empty: none)
    bool loop = true;
    float timeScale = 1.0f;
    float unitSize = 100.0f;
    bool unscaledTime = false;  // run on real time (plays on while the game is paused)

    // The rig is loaded on first use, so code may fill the fields after AddComponent.
    AnimationState& state();
    Skeleton& skeleton();
    SkeletonPlayer& player();
    bool valid();

    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void Update() override;
    bool WantsUpdate() const override { return true; }
    void Populate(UiMesh& mesh) override;

private:
    void EnsureLoaded();

    SkeletonPlayer player_;
};

}  // namespace platform
