#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

namespace platform {
class SpriteRenderer;
class Transform;
}  // namespace platform

// The golfer's ground shadow. It stays behind on the ground while he flies
// (detached, fading out) and comes back under him, fading in, where he lands.
class ShadowController : public platform::Behaviour {
    CF_COMPONENT(ShadowController)
public:
    // Seconds of a fade.
    static constexpr float FADE_TIME = 0.3f;

    // The shadow's picture; its own sprite when not set.
    platform::Ref<platform::SpriteRenderer> sprite;
    // What it hangs under when attached, recorded when it awakes.
    platform::Ref<platform::Transform> realParent;

    // Leaves the shadow where it is in the world, detached, and fades it out.
    void fadeOut();
    // Puts the shadow at `position`, under realParent again, and fades it in.
    void fadeIn(platform::Vector3 position);

    // Whether it hangs under realParent.
    bool attached() const;
    // The sprite's opacity, 0 without a sprite.
    float opacity() const;

    void Awake() override;
    void Fields(platform::FieldVisitor& f) override;
    bool WantsUpdate() const override { return false; }

private:
    // Opacity to `target` over FADE_TIME, one step at the end of each frame.
    // Fades do not stop each other: the one started last writes last.
    platform::Routine Fade(float target);
    void SetOpacity(float alpha);
};
