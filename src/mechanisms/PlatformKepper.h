#pragma once

#include "mechanisms/ControlObjectResume.h"
#include "platform/engine/Ref.h"

namespace platform {
class Collider2D;
}

// A box on a moving platform: it holds a resting ball under physics while the
// platform moves and hands it back to the hole when the ball leaves the box.
class PlatformKepper : public ControlObjectResume {
    CF_COMPONENT(PlatformKepper)
public:
    void Start() override;
    bool WantsUpdate() const override { return false; }

    bool IsControlObjectTriggered(platform::Collider2D* ballCollider,
                                  platform::Vector2 ballPosition) override;
    void ExecuteControl(TheBall* ball) override;
    void OnTriggerExit2D(platform::Collider2D& other) override;

    bool controlTaken() const { return controllTaken; }

private:
    platform::Ref<platform::Collider2D> kepperCollider;
    bool controllTaken = false;
};
