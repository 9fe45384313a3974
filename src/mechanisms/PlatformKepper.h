#pragma once

#include "mechanisms/ControlObjectResume.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reportable.h"

namespace platform {
class Collider2D;
}

// A box on a moving platform: it holds a resting ball under physics while the
// platform moves and hands it back to the hole when the ball leaves the box.
class PlatformKepper : public ControlObjectResume, public platform::Reportable {
    CF_COMPONENT(PlatformKepper)
public:
    void Start() override;
    // Adds this mechanism's state under its kind and object name.
    void Report(nlohmann::json& state) const override;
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
