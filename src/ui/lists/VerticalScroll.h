#pragma once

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

// A column that scrolls freely inside its window, flings, and springs back to
// the top or the bottom when pushed past an end. Its owner passes the touches
// in; the mouse wheel over it scrolls it directly.
class VerticalScroll : public platform::Behaviour {
    CF_COMPONENT(VerticalScroll)
public:
    static constexpr float FLING_SPEED = 300.0f;
    static constexpr float FLING_TIME = 1.0f;
    static constexpr float SNAP_TIME = 0.7f;
    static constexpr float WHEEL_STEP = 120.0f;

    // The window (height H) and the moving column (height C, offset Y).
    platform::Ref<platform::RectTransform> rectTransform;
    platform::Ref<platform::RectTransform> content;
    std::vector<platform::Ref<ScrollListElement>> elements;
    platform::Vector2 initialPosition;
    platform::Vector2 dragStartPos;
    bool scrolled = false;
    TouchSampleRing touches;
    // Pixels a finger moves before the column follows; 0.15 inch unless set.
    float threshold = -1.0f;

    void SetElements(std::vector<platform::Ref<ScrollListElement>> list);
    void AddElements(ScrollListElement* element);
    void HandleTouch(const platform::Touch& touch);
    void SnapToFirst();
    void SnapToLast();

    float contentY() const;
    float windowHeight() const;
    float contentHeight() const;
    bool isMoving() const;

    // Whether a column under the pointer took this frame's wheel movement
    // (a sideways list under it then leaves the wheel alone).
    static bool WheelTakenThisFrame();

    void Awake() override;
    void Update() override;
    void Fields(platform::FieldVisitor& f) override;

private:
    void SetContentY(float y);
    void Layout(ScrollListElement* element);
    void OverscrollFix();
    // Where the column must return to, when it lies past an end.
    bool RestTarget(float& target) const;
    void StartSnap(float target);
    void Replace(platform::Routine routine);
    void Stop();
    void HandleWheel();
    platform::Routine Fling(float vy);
    platform::Routine Snap(float target);

    platform::Coroutine running_;
    bool tracking_ = false;
    static inline int wheelFrame_ = -1;
};
