/*
 * Switches a button between a selected and an unselected look. SetActiveState sets whether it can
 * be pressed, stops the earlier blend, and either starts Blend or, on an inactive object, sets the
 * final colour at once. running_ holds the one blend, so two never write the same image.
 */
#include "ui/ColorLerbButton.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIImage.h"
#include "ui/ColorConsts.h"

using platform::Color;

CF_REGISTER_COMPONENT(ColorLerbButton);

void ColorLerbButton::Fields(platform::FieldVisitor& f) {
    f.Field("buttonImage", buttonImage);
    f.Field("button", button);
    f.Field("clickable", clickable);
    f.Field("animationTime", animationTime);
}

void ColorLerbButton::SetActiveState(bool active) {
    if (!clickable)
        return;
    if (button)
        button->interactable = !active;
    if (running_)
        StopCoroutine(running_);
    running_ = {};
    Color target = active ? ColorConsts::darkOrange : ColorConsts::lightBlue;
    if (!gameObject()->activeInHierarchy()) {
        SetColor(target);
        return;
    }
    running_ = StartCoroutine(Blend(target));
}

void ColorLerbButton::SetColor(Color c) {
    if (buttonImage)
        buttonImage->color = c;
}

platform::Routine ColorLerbButton::Blend(Color target) {
    // Starting from the colour now shown lets an interrupted blend turn round without a jump.
    const Color from = buttonImage ? buttonImage->color : target;
    const float start = platform::Time::time();
    // An animationTime of 0 or less skips the loop and goes straight to the target.
    while (animationTime > 0.0f) {
        float t = (platform::Time::time() - start) / animationTime;
        if (t >= 1.0f)
            break;
        SetColor(Color::Lerp(from, target, t));
        co_await platform::WaitForNextFrame{};
    }
    SetColor(target);
}
