#pragma once

#include <functional>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"

namespace platform {
class RectTransform;
}

// Moves an interface element between two anchored positions along a curve.
class TweenPos : public platform::Behaviour {
    CF_COMPONENT(TweenPos)
public:
    platform::Vector2 from;
    platform::Vector2 to;
    // Seconds; 0 or less jumps to `to`.
    float time = 1.0f;
    bool running = false;
    std::function<void()> onFinish;
    bool playOnStart = false;
    float startTime = 0.0f;
    platform::Vector2 moveVector;
    // The element moved; its own rectangle when not set.
    platform::Ref<platform::RectTransform> rectTransform;
    // Progress 0..1 to the share of the way; linear when it has no keys.
    platform::AnimationCurve curve = platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

    // Restarts from `from`; `finish` runs once when `to` is reached.
    void Play(std::function<void()> finish);

    void Awake() override;
    void Start() override;
    void Update() override;
    void Fields(platform::FieldVisitor& f) override;

private:
    void Place(platform::Vector2 p);
};
