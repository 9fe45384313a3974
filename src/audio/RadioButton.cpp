/*
 * Drives a two-state switch with a sliding knob and a fill that scales between 0 and 1.
 * SetInicalState places both at once, while SwitchState flips the state, animates them and reports
 * the new state through stateChangeCallback.
 */
#include "audio/RadioButton.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/ui/UiActions.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "ui/TweenPos.h"

CF_REGISTER_COMPONENT(RadioButton);
CF_UI_ACTION(RadioButton, SwitchState);

void RadioButton::Fields(platform::FieldVisitor& f) {
    f.Field("onPosition", onPosition);
    f.Field("offPosition", offPosition);
    f.Field("tween", tween);
    f.Field("fill", fill);
    f.Field("currentState", currentState);
}

void RadioButton::PlaceKnob(platform::Vector2 p) {
    if (!tween)
        return;
    platform::RectTransform* knob =
        tween->rectTransform ? tween->rectTransform.get() : tween->gameObject()->GetComponent<platform::RectTransform>();
    if (knob)
        knob->SetAnchoredPosition(p);
}

void RadioButton::SetFill(float scale) {
    if (fill)
        fill->transform()->SetLocalScale({scale, scale, 1.0f});
}

float RadioButton::FillScale() const {
    return fill ? fill->transform()->localScale().x : 0.0f;
}

// Jumps straight to the state without animation and without calling stateChangeCallback.
void RadioButton::SetInicalState(State state) {
    currentState = state;
    const bool on = state == State::ON;
    PlaceKnob(on ? onPosition : offPosition);
    SetFill(on ? 1.0f : 0.0f);
}

void RadioButton::SwitchState() {
    // A fill animation still running from an earlier switch would otherwise fight the new one over
    // the scale.
    StopCoroutine(scaling_);
    const bool turningOn = currentState == State::OFF;
    if (tween) {
        platform::RectTransform* knob = tween->rectTransform
                                            ? tween->rectTransform.get()
                                            : tween->gameObject()->GetComponent<platform::RectTransform>();
        // Starting from where the knob is now avoids a jump when it is switched again in mid-move.
        tween->from = knob ? knob->anchoredPosition() : (turningOn ? offPosition : onPosition);
        tween->to = turningOn ? onPosition : offPosition;
        tween->time = moveTime;
        tween->Play({});
    }
    scaling_ = StartCoroutine(ScaleFill(turningOn ? 1.0f : 0.0f));
    // The state is updated before the callback, so a listener reading currentState sees the new
    // value, though the animation may still be running.
    currentState = turningOn ? State::ON : State::OFF;
    if (stateChangeCallback)
        stateChangeCallback(currentState);
}

platform::Routine RadioButton::ScaleFill(float to) {
    // Starting from the present scale, a reversal at 0.4 shrinks through 0.2 at half of moveTime.
    // The last SetFill lands exactly on the target.
    const float from = FillScale();
    float elapsed = 0.0f;
    while (elapsed < moveTime) {
        SetFill(from + (to - from) * (elapsed / moveTime));
        co_await platform::WaitForNextFrame();
        elapsed += platform::Time::deltaTime();
    }
    SetFill(to);
}
