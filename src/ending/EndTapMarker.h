#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"

namespace platform {
class SpriteRenderer;
}

// A faint ring that opens and fades where the player tapped in the ending,
// so that a tap on the dark forest shows where the golfer is headed.
class EndTapMarker : public platform::Behaviour {
    CF_COMPONENT(EndTapMarker)
public:
    platform::Ref<platform::SpriteRenderer> ring;
    // Seconds the ring takes to open and vanish.
    float showTime = 0.5f;
    float startScale = 0.3f;
    float endScale = 1.0f;
    float startAlpha = 0.8f;

    // Restarts the ring at the world point.
    void Show(platform::Vector3 at);
    bool showing() const { return showing_; }

    void Awake() override;
    bool WantsUpdate() const override { return false; }
    void Fields(platform::FieldVisitor& f) override;

private:
    platform::Routine Open();
    void Pose(float t);

    platform::Coroutine running_;
    bool showing_ = false;
};
