#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"
#include "platform/input/Touch.h"
#include "ui/lists/TouchSampleRing.h"

namespace platform {
class RectTransform;
}
class ScrollListElement;

// A sideways list driven by one finger: it follows the finger, tells a tap
// from a swipe and flings with the finger's speed. Paging lists settle on
// whole elements; regular lists scroll freely and spring back past their
// ends. Positions are interface units; touch points and the tap threshold are
// screen pixels. On the desktop the mouse wheel also scrolls the list under
// the pointer.
class SwipeScrollHorizontal : public platform::Behaviour {
public:
    using Callback = std::function<void()>;

    static constexpr float TAP_THRESHOLD_INCH = 0.15f;
    static constexpr float SNAP_NEAREST_TIME = 0.7f;
    static constexpr float SNAP_ELEMENT_TIME = 0.8f;
    static constexpr float PAGING_FLING_SPEED = 1000.0f;
    static constexpr float PAGING_MIN_SPEED = 4000.0f;
    static constexpr float PAGING_END_SPEED_SHARE = 0.1f;
    static constexpr float FREE_FLING_SPEED = 575.0f;
    static constexpr float FREE_FLING_TIME = 1.0f;
    // How far one wheel step moves a regular list, interface units.
    static constexpr float WHEEL_STEP = 160.0f;

    // The visible window (width W) and the strip of elements moving in it.
    platform::Ref<platform::RectTransform> rectTransform;
    platform::Ref<platform::RectTransform> content;
    std::vector<platform::Ref<ScrollListElement>> elements;
    // A touch that begins over one of these never scrolls the list.
    std::vector<platform::Ref<platform::RectTransform>> buttonRects;
    bool scrollBlocked = false;
    platform::Vector2 initialPosition;
    platform::Vector2 dragStartPos;
    TouchSampleRing touches;
    float threshold = 0.0f;
    bool scrolled = false;
    bool ignoreCurrentTouch = false;
    // Whether the list reads the first touch itself each frame (the settings
    // pages get theirs from their panel).
    bool readsTouches = true;

    // True for lists that page from element to element.
    virtual bool IsFullscreenAndSnap() const = 0;

    void SetElements(std::vector<platform::Ref<ScrollListElement>> list);
    void AddElements(ScrollListElement* element);
    int CalculateNearestToMiddle() const;
    void SnapToNearest();
    void SnapToElement(int index, Callback callback, bool blockScroll);
    void SnapToElementInstant(int index);
    void unlockScroll() { scrollBlocked = false; }
    void HandleTouch(const platform::Touch& touch);

    // The content's offset X in the window, and the window's width W.
    float contentX() const;
    float windowWidth() const;
    bool isSnapping() const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;
    void Fields(platform::FieldVisitor& f) override;

protected:
    void SetContentX(float x);
    float ElementX(int index) const;
    float LastX() const;
    int count() const { return static_cast<int>(elements.size()); }
    void Layout(ScrollListElement* element);
    void HandleEnded(const platform::Touch& touch);
    void DeliverTap(platform::Vector2 point);
    void OverscrollFix();
    void StartSnap(int index, float duration, Callback callback);
    void Replace(platform::Routine routine);
    void StopSnap();
    void HandleWheel();

    platform::Routine Snap(int index, float duration, Callback callback);
    platform::Routine PagingFling(float vx);
    platform::Routine DistanceFling(float u, float s);
    platform::Routine FreeFling(float vx);

    platform::Coroutine runningSnap_;
    // Whether the list saw the current touch begin.
    bool tracking_ = false;
};
