/*
 * Declares a two-state switch that starts OFF and asks for no per-frame update: its knob has one
 * place per state, and its fill is scaled by a coroutine whose handle is kept in scaling_.
 */
#pragma once

#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"

namespace platform {
class RectTransform;
}
class TweenPos;

// A sliding on/off switch: a knob that travels and a fill that grows when on.
class RadioButton : public platform::Behaviour {
    CF_COMPONENT(RadioButton)
public:
    enum class State { ON = 0, OFF = 1 };
    static constexpr float moveTime = 0.4f;

    platform::Vector2 onPosition;
    platform::Vector2 offPosition;
    platform::Ref<TweenPos> tween;
    platform::Ref<platform::RectTransform> fill;
    State currentState = State::OFF;
    std::function<void(State)> stateChangeCallback;

    void SetInicalState(State state);
    void SwitchState();

    void Fields(platform::FieldVisitor& f) override;
    bool WantsUpdate() const override { return false; }

private:
    platform::Routine ScaleFill(float to);
    void SetFill(float scale);
    float FillScale() const;
    void PlaceKnob(platform::Vector2 p);

    platform::Coroutine scaling_;
};

// The names follow the values, ON for 0 and OFF for 1, so the order here must change together with
// the enumeration.
CF_ENUM_NAMES(RadioButton::State, "ON", "OFF")
