/*
 * Turns the button's state changes into scale and colour animations of its centre image. Each
 * Animate method sets the flags and the button's interactable state at once, then hands one or two
 * stages to Run, so the flags describe the state being headed for and not the picture on screen.
 * Run replaces an animation still in progress, whose callback is then not called, because it sits
 * at the end of the stopped coroutine.
 */
#include "ui/OpenCloseMenuButton.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIImage.h"

using platform::Color;

CF_REGISTER_COMPONENT(OpenCloseMenuButton);

namespace {

// The stages share the 0.6 seconds as 0.48 and 0.12; hiding and dimming use only the first and so
// end after 0.48.
constexpr float kFirstStage = 0.8f * OpenCloseMenuButton::animateTime;
constexpr float kSecondStage = 0.2f * OpenCloseMenuButton::animateTime;
const Color kOpaque = Color::white();
const Color kDimmed = Color::white().WithAlpha(OpenCloseMenuButton::inactiveAlpha);

}  // namespace

void OpenCloseMenuButton::Fields(platform::FieldVisitor& f) {
    f.Field("button", button);
    f.Field("centerImage", centerImage);
}

bool OpenCloseMenuButton::isAnimating() const {
    // The handle is not cleared when an animation ends by itself, so the coroutine's state is
    // checked too.
    return running_ && IsCoroutineRunning(running_);
}

void OpenCloseMenuButton::SetInteractable(bool value) {
    if (button)
        button->interactable = value;
}

void OpenCloseMenuButton::Apply(float scale, Color color) {
    if (!centerImage)
        return;
    centerImage->transform()->SetLocalScale({scale, scale, 1.0f});
    centerImage->color = color;
}

void OpenCloseMenuButton::AnimateShow(Callback callback) {
    bool wasOpen = isOpen;
    isOpen = isActive = true;
    SetInteractable(true);
    if (wasOpen) {
        if (callback)
            callback();
        return;
    }
    // Pops from 0 up to 1.1, then settles back to 1.0.
    Stage second{maxScale, normalScale, kOpaque, kOpaque, kSecondStage};
    Run({0.0f, maxScale, kOpaque, kOpaque, kFirstStage}, &second, std::move(callback));
}

void OpenCloseMenuButton::AnimateHide(Callback callback) {
    bool wasOpen = isOpen;
    isOpen = isActive = false;
    SetInteractable(false);
    if (!wasOpen) {
        if (callback)
            callback();
        return;
    }
    Run({normalScale, 0.0f, kOpaque, kOpaque, kFirstStage}, nullptr, std::move(callback));
}

void OpenCloseMenuButton::AnimateToActive(Callback callback) {
    if (!isOpen || isActive) {
        if (callback)
            callback();
        return;
    }
    isActive = true;
    SetInteractable(true);
    Stage second{maxScale, normalScale, kOpaque, kOpaque, kSecondStage};
    // Starts from the 0.8 scale and dimmed colour that AnimateToInactive ends on.
    Run({minScale, maxScale, kDimmed, kOpaque, kFirstStage}, &second, std::move(callback));
}

void OpenCloseMenuButton::AnimateToInactive(Callback callback) {
    if (!isOpen || !isActive) {
        if (callback)
            callback();
        return;
    }
    isActive = false;
    SetInteractable(false);
    Run({normalScale, minScale, kOpaque, kDimmed, kFirstStage}, nullptr, std::move(callback));
}

void OpenCloseMenuButton::Run(Stage first, const Stage* second, Callback callback) {
    if (running_)
        StopCoroutine(running_);
    running_ = {};
    // No coroutine is started on an inactive object: the image jumps to the end of the last stage
    // and the callback runs at once.
    if (!gameObject()->activeInHierarchy()) {
        const Stage& last = second ? *second : first;
        Apply(last.toScale, last.toColor);
        if (callback)
            callback();
        return;
    }
    // Stages are passed by value because `second` points to a local of the caller, which is gone
    // by the coroutine's later frames. Without a second stage, `first` merely fills the slot.
    running_ = StartCoroutine(Animate(first, second != nullptr, second ? *second : first, std::move(callback)));
}

platform::Routine OpenCloseMenuButton::Animate(Stage first, bool hasSecond, Stage second, Callback callback) {
    for (int i = 0; i < (hasSecond ? 2 : 1); ++i) {
        const Stage s = i == 0 ? first : second;
        const float start = platform::Time::time();
        while (s.duration > 0.0f) {
            float t = (platform::Time::time() - start) / s.duration;
            if (t > 1.0f)
                break;
            // In the first show stage, 0.24 seconds in, t is 0.5 and the scale 0.55.
            Apply(s.fromScale + (s.toScale - s.fromScale) * t, Color::Lerp(s.fromColor, s.toColor, t));
            co_await platform::WaitForNextFrame{};
        }
        // Frames seldom land exactly on t = 1, so the end values are set here; this also covers a
        // stage of zero duration.
        Apply(s.toScale, s.toColor);
    }
    if (callback)
        callback();
}
