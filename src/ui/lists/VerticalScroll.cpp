/*
 * Moves a column of elements up and down under touches handed to HandleTouch and the wheel read in
 * Update. Offset 0 shows the top and a larger offset moves the column up, so the bottom rests at
 * content height minus window height. A released finger leads to Fling or OverscrollFix, and both
 * ask RestTarget whether the column must return to an end. Snap and Fling share running_, which a
 * new touch, wheel step or routine stops first.
 */
#include "ui/lists/VerticalScroll.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "ui/CanvasScalerScript.h"
#include "ui/lists/ScrollListElement.h"
#include "ui/lists/SwipeScrollHorizontal.h"

using platform::Ref;
using platform::RectTransform;
using platform::Routine;
using platform::Touch;
using platform::TouchPhase;
using platform::Vector2;
using QuillonStudio::Debug::Log;

CF_REGISTER_COMPONENT(VerticalScroll);

void VerticalScroll::Fields(platform::FieldVisitor& f) {
    f.Field("rectTransform", rectTransform);
    f.Field("content", content);
    f.Field("threshold", threshold);
}

void VerticalScroll::Awake() {
    if (!rectTransform)
        rectTransform = GetComponent<RectTransform>();
    // A negative threshold means none was set; zero or more is kept as it is.
    if (threshold < 0.0f)
        threshold = platform::Screen::dpi() * SwipeScrollHorizontal::TAP_THRESHOLD_INCH;
}

void VerticalScroll::Update() {
    HandleWheel();
}

// The frame number is shared by all vertical lists, so a caller needs no particular one to ask.
// The mark expires by itself when the next frame begins.
bool VerticalScroll::WheelTakenThisFrame() {
    return wheelFrame_ == platform::Time::frameCount();
}

float VerticalScroll::contentY() const {
    return content ? content->anchoredPosition().y : 0.0f;
}

float VerticalScroll::windowHeight() const {
    return rectTransform ? rectTransform->size().y : 0.0f;
}

float VerticalScroll::contentHeight() const {
    return content ? content->sizeDelta().y : 0.0f;
}

bool VerticalScroll::isMoving() const {
    return running_ && IsCoroutineRunning(running_);
}

void VerticalScroll::SetContentY(float y) {
    if (content)
        content->SetAnchoredPosition({0.0f, y});
}

void VerticalScroll::SetElements(std::vector<Ref<ScrollListElement>> list) {
    elements.clear();
    if (content) {
        content->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        content->SetPivot({0.5f, 1.0f});
        content->SetSizeDelta({rectTransform ? rectTransform->size().x : 0.0f, 0.0f});
    }
    for (auto& e : list)
        if (e)
            Layout(e.get());
}

void VerticalScroll::AddElements(ScrollListElement* element) {
    if (!element)
        return;
    // Resets the content's height to zero, since Layout places the first element at the current
    // height.
    if (elements.empty())
        SetElements({});
    Layout(element);
}

void VerticalScroll::Layout(ScrollListElement* element) {
    elements.emplace_back(element);
    RectTransform* rt = element->rect();
    if (!content || !rt)
        return;
    rt->transform()->SetParent(content->transform(), false);
    rt->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rt->SetPivot({0.5f, 1.0f});
    rt->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    Vector2 size = content->sizeDelta();
    // Elements hang from the top, so positions grow downwards as negative y: heights 100 and 80
    // put the second one at -100 and leave the content 180 high.
    element->SetPosition({0.0f, -size.y});
    content->SetSizeDelta({size.x, size.y + element->GetSize().y});
}

void VerticalScroll::HandleTouch(const Touch& touch) {
    switch (touch.phase) {
    case TouchPhase::Began:
        tracking_ = true;
        initialPosition = touch.position;
        dragStartPos = content ? content->anchoredPosition() : Vector2{};
        scrolled = false;
        Stop();
        touches.Clear();
        return;
    case TouchPhase::Moved:
    case TouchPhase::Stationary: {
        if (!tracking_)
            return;
        if (Vector2::Distance(initialPosition, touch.position) > threshold)
            scrolled = true;
        // The offset is worked out from the start of the drag, not added up per event, so rounding
        // does not build up. Finger pixels become interface units: 100 pixels at scale factor 2
        // move the column by 50.
        if (scrolled)
            SetContentY(dragStartPos.y + (touch.position.y - initialPosition.y) / CanvasScalerScript::scaleFactor);
        touches.Record(touch);
        return;
    }
    case TouchPhase::Ended: {
        if (!tracking_)
            return;
        tracking_ = false;
        float vy = touches.Velocity().y / CanvasScalerScript::scaleFactor;
        if (std::fabs(vy) > FLING_SPEED)
            Replace(Fling(vy));
        else
            OverscrollFix();
        return;
    }
    case TouchPhase::Canceled:
        tracking_ = false;
        Log::D("CANCELED");
        return;
    }
}

// Returns true only if the column has to move, with the resting offset in target. For content 1500
// high in a window of 1000, offset -40 gives 0, offset 700 gives 500, and offset 300 returns false
// without touching target.
bool VerticalScroll::RestTarget(float& target) const {
    const float Y = contentY();
    const float C = contentHeight();
    const float H = windowHeight();
    // A column shorter than its window has one place to rest: the top.
    if (C <= H)
        target = 0.0f;
    else if (Y < 0.0f)
        target = 0.0f;
    else if (Y > C - H)
        target = C - H;
    else
        return false;
    return target != Y;
}

void VerticalScroll::OverscrollFix() {
    Log::W("scrolY = " + std::to_string(contentY()));
    float target = 0.0f;
    if (RestTarget(target))
        StartSnap(target);
}

void VerticalScroll::SnapToFirst() {
    StartSnap(0.0f);
}

void VerticalScroll::SnapToLast() {
    // Without the lower limit of 0, a column shorter than its window would be pulled down from the
    // top.
    StartSnap(std::max(0.0f, contentHeight() - windowHeight()));
}

void VerticalScroll::Stop() {
    if (running_)
        StopCoroutine(running_);
    running_ = {};
}

void VerticalScroll::Replace(Routine routine) {
    Stop();
    if (gameObject()->activeInHierarchy())
        running_ = StartCoroutine(std::move(routine));
}

void VerticalScroll::StartSnap(float target) {
    // An inactive object runs no routine, so the column jumps straight to the target.
    if (!gameObject()->activeInHierarchy()) {
        Stop();
        SetContentY(target);
        return;
    }
    Replace(Snap(target));
}

Routine VerticalScroll::Snap(float target) {
    Log::D("_snapToELement index " + std::to_string(0));
    const float from = contentY();
    const float start = platform::Time::time();
    for (;;) {
        float t = (platform::Time::time() - start) / SNAP_TIME;
        if (t > 1.0f)
            break;
        SetContentY(from + (target - from) * t);
        co_await platform::WaitForNextFrame{};
    }
    SetContentY(target);
}

Routine VerticalScroll::Fling(float vy) {
    const float H = windowHeight();
    const float start = platform::Time::time();
    for (;;) {
        float t = (platform::Time::time() - start) / FLING_TIME;
        if (t > 1.0f)
            break;
        float y = contentY() + (1.0f - t) * vy * platform::Time::deltaTime();
        SetContentY(y);
        // The fling may overshoot by a whole window height at the top, or until the column has
        // left the window at the bottom; the snap below brings it back.
        if (y < -H || y > contentHeight())
            break;
        co_await platform::WaitForNextFrame{};
    }
    // The fix runs inside this routine, so the snap is awaited, not started.
    Log::W("scrolY = " + std::to_string(contentY()));
    float target = 0.0f;
    if (RestTarget(target))
        co_await Snap(target);
}

void VerticalScroll::HandleWheel() {
    Vector2 wheel = platform::Input::mouseScrollDelta();
    if (wheel.y == 0.0f || !rectTransform || platform::Input::touchCount() > 0)
        return;
    platform::Vector3 mouse = platform::Input::mousePosition();
    if (!rectTransform->ContainsScreenPoint({mouse.x, mouse.y}))
        return;
    // The wheel is claimed even when the column is already at its end, so a sideways list under
    // the same pointer does not start moving there.
    wheelFrame_ = platform::Time::frameCount();
    Stop();
    // The bottom limit is never below 0, which keeps the clamp range valid for a short column and
    // holds it at the top. The clamp also pulls a column caught beyond an end back into range at
    // once, without a snap.
    const float bottom = std::max(0.0f, contentHeight() - windowHeight());
    // Wheel away from the user scrolls up, towards the first row.
    SetContentY(std::clamp(contentY() - wheel.y * WHEEL_STEP, 0.0f, bottom));
}
