#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace platform {
class RectTransform;
}
class StarFade;
class TweenPos;

// The star field of the start-up scene, shown while the game gets ready.
class PreMenuSceneStars : public platform::Behaviour {
    CF_COMPONENT(PreMenuSceneStars)
public:
    platform::Ref<platform::RectTransform> rect;
    platform::Ref<StarFade> star;
    platform::Ref<TweenPos> tween;

    void Start() override;
    bool WantsUpdate() const override { return false; }
    void Fields(platform::FieldVisitor& f) override;
};
