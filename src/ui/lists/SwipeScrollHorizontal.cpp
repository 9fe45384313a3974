/*
 * Turns touches and wheel steps into movement of one content strip. HandleTouch follows a touch
 * from Began to Ended, moves the content with the finger and samples its movement; HandleEnded
 * then picks a tap, a snap or a fling. Snaps and flings are routines that share the single handle
 * runningSnap_, so Replace stops the old one before it starts the next. Layout must have placed
 * the elements first, as snap targets and end limits come from their centres.
 */
#include "ui/lists/SwipeScrollHorizontal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "ui/CanvasScalerScript.h"
#include "ui/lists/ScrollListElement.h"
#include "ui/lists/VerticalScroll.h"

using platform::Ref;
using platform::RectTransform;
using platform::Routine;
using platform::Touch;
using platform::TouchPhase;
using platform::Vector2;
using platform::Vector3;
using QuillonStudio::Debug::Log;

namespace {

std::string PointText(Vector2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return text;
}

}  // namespace

void SwipeScrollHorizontal::Fields(platform::FieldVisitor& f) {
    f.Field("rectTransform", rectTransform);
    f.Field("content", content);
    f.Field("buttonRects", buttonRects);
    f.Field("readsTouches", readsTouches);
}

void SwipeScrollHorizontal::Awake() {
    if (!rectTransform)
        rectTransform = GetComponent<RectTransform>();
    threshold = platform::Screen::dpi() * TAP_THRESHOLD_INCH;
}

void SwipeScrollHorizontal::OnEnable() {
    // A finger already down when the list appears belongs to whatever made it
    // appear: the list waits for it to lift.
    tracking_ = false;
    ignoreCurrentTouch =
        platform::Input::touchCount() > 0 && platform::Input::GetTouch(0).phase != TouchPhase::Began;
}

void SwipeScrollHorizontal::Update() {
    if (readsTouches && platform::Input::touchCount() > 0)
        HandleTouch(platform::Input::GetTouch(0));
}

// The wheel waits for LateUpdate so that a VerticalScroll, which reads it in Update, can claim it
// first.
void SwipeScrollHorizontal::LateUpdate() {
    HandleWheel();
}

float SwipeScrollHorizontal::contentX() const {
    return content ? content->anchoredPosition().x : 0.0f;
}

float SwipeScrollHorizontal::windowWidth() const {
    return rectTransform ? rectTransform->size().x : 0.0f;
}

void SwipeScrollHorizontal::SetContentX(float x) {
    if (content)
        content->SetAnchoredPosition({x, 0.0f});
}

// Layout pivots elements at their middle, so this is the element's centre measured from the
// content's left edge. A bad index or an empty entry gives 0.
float SwipeScrollHorizontal::ElementX(int index) const {
    if (index < 0 || index >= count() || !elements[static_cast<size_t>(index)])
        return 0.0f;
    return elements[static_cast<size_t>(index)]->GetPosition().x;
}

float SwipeScrollHorizontal::LastX() const {
    return count() > 0 ? ElementX(count() - 1) : 0.0f;
}

bool SwipeScrollHorizontal::isSnapping() const {
    return runningSnap_ && IsCoroutineRunning(runningSnap_);
}

// ---- layout ----

void SwipeScrollHorizontal::SetElements(std::vector<Ref<ScrollListElement>> list) {
    elements.clear();
    if (content) {
        content->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        content->SetPivot({0.0f, 0.5f});
        content->SetSizeDelta({0.0f, rectTransform ? rectTransform->size().y : 0.0f});
    }
    for (auto& e : list)
        if (e)
            Layout(e.get());
}

void SwipeScrollHorizontal::AddElements(ScrollListElement* element) {
    if (!element)
        return;
    // The first element needs the anchors and the zero width that SetElements sets; otherwise it
    // would be placed after whatever width the content had.
    if (elements.empty())
        SetElements({});
    Layout(element);
}

// The content's width doubles as the cursor for the next element. Widths 300 and 200 give centres
// at 150 and 400 and a content width of 500. Without content or a rect the element is still
// listed, but not placed.
void SwipeScrollHorizontal::Layout(ScrollListElement* element) {
    elements.emplace_back(element);
    RectTransform* rt = element->rect();
    if (!content || !rt)
        return;
    rt->transform()->SetParent(content->transform(), false);
    rt->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    Vector2 size = content->sizeDelta();
    float width = element->GetSize().x;
    element->SetPosition({size.x + width / 2.0f, 0.0f});
    content->SetSizeDelta({size.x + width, size.y});
}

// ---- snapping ----

int SwipeScrollHorizontal::CalculateNearestToMiddle() const {
    const float half = windowWidth() / 2.0f;
    const float x = contentX();
    int best = 0;
    float bestDistance = 0.0f;
    // With a window of 1000 and the content at -700, centres at 500 and 1500 appear at -200 and
    // 800; they are 700 and 300 from the middle, so index 1 wins. On a tie the lower index stays,
    // and an empty list gives 0.
    for (int i = 0; i < count(); ++i) {
        float d = std::fabs(half - (x + ElementX(i)));
        if (i == 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

void SwipeScrollHorizontal::SnapToNearest() {
    StartSnap(CalculateNearestToMiddle(), SNAP_NEAREST_TIME, nullptr);
}

void SwipeScrollHorizontal::SnapToElement(int index, Callback callback, bool blockScroll) {
    // Only unlockScroll() clears the lock.
    if (blockScroll)
        scrollBlocked = true;
    Log::D("SNAP TO ELEMENT");
    Log::D(std::string(" SCROLL LOCK ") + (blockScroll ? "True" : "False") + " name" + gameObject()->name);
    StartSnap(index, SNAP_ELEMENT_TIME, std::move(callback));
}

void SwipeScrollHorizontal::SnapToElementInstant(int index) {
    if (count() == 0)
        return;
    StopSnap();
    index = std::clamp(index, 0, count() - 1);
    // Puts the element's centre on the window's middle: a window of 1000 and a centre at 2500 give
    // -2000.
    SetContentX(windowWidth() / 2.0f - ElementX(index));
}

void SwipeScrollHorizontal::StopSnap() {
    if (runningSnap_)
        StopCoroutine(runningSnap_);
    runningSnap_ = {};
}

// Every animated move is started here. On an inactive object the old routine is still stopped, but
// the new one is dropped.
void SwipeScrollHorizontal::Replace(Routine routine) {
    StopSnap();
    if (!gameObject()->activeInHierarchy())
        return;
    runningSnap_ = StartCoroutine(std::move(routine));
}

void SwipeScrollHorizontal::StartSnap(int index, float duration, Callback callback) {
    if (!gameObject()->activeInHierarchy()) {
        // A hidden list cannot animate: it takes the end position at once.
        StopSnap();
        SnapToElementInstant(index);
        // The callback runs on this path too, even for an empty list, so a caller waiting for the
        // end of the snap is not left hanging.
        if (callback)
            callback();
        return;
    }
    Replace(Snap(index, duration, std::move(callback)));
}

// Moves at constant speed from the present offset, timed by the clock and not by frame count. The
// target is fixed at the start, so a later layout change does not alter it. A snap stopped halfway
// never reaches its callback.
Routine SwipeScrollHorizontal::Snap(int index, float duration, Callback callback) {
    if (count() > 0) {
        index = std::clamp(index, 0, count() - 1);
        const float from = contentX();
        const float target = windowWidth() / 2.0f - ElementX(index);
        const float start = platform::Time::time();
        while (duration > 0.0f) {
            float t = (platform::Time::time() - start) / duration;
            if (t > 1.0f)
                break;
            SetContentX(from + (target - from) * t);
            co_await platform::WaitForNextFrame{};
        }
        SetContentX(target);
    }
    if (callback)
        callback();
}

// ---- flings ----

Routine SwipeScrollHorizontal::PagingFling(float vx) {
    const float W = windowWidth();
    const float a = -contentX();
    // A window narrower than one unit has no pages to count: page 0.
    const long long pageWidth = static_cast<long long>(std::trunc(W));
    const long long k = pageWidth >= 1 && std::isfinite(a)
                            ? std::max(0LL, static_cast<long long>(std::trunc(a)) / pageWidth)
                            : 0;
    const float fk = static_cast<float>(k);
    // Distance to the page edge that lies in the direction of the fling. With a window of 1000 and
    // the content at -1300, k is 1: a fling to the right travels 300 to -1000, a fling to the left
    // 700 to -2000.
    const float s = vx > 0.0f ? std::fabs(a - W * fk) : std::fabs(a - W * (fk + 1.0f));
    float u = vx;
    if (u > 0.0f && u < PAGING_MIN_SPEED)
        u = PAGING_MIN_SPEED;
    else if (u < 0.0f && u > -PAGING_MIN_SPEED)
        u = -PAGING_MIN_SPEED;
    co_await DistanceFling(u, s);
    const float X = contentX();
    Log::D("scrolX = " + std::to_string(X));
    // The correction is awaited inside this routine, because SnapToNearest would go through
    // Replace, which stops the running routine first.
    if (X > 0.0f || X < W - LastX())
        co_await Snap(CalculateNearestToMiddle(), SNAP_NEAREST_TIME, nullptr);
}

// Travels s units in the direction of u and slows down by distance, not by time. Speed is full for
// the first tenth, half at 60 percent of the way and a tenth near the end; that last share keeps
// it from creeping towards zero before the target. A distance of 0 leaves the content where it is.
Routine SwipeScrollHorizontal::DistanceFling(float u, float s) {
    const float W = windowWidth();
    const float startX = contentX();
    const float direction = u > 0.0f ? 1.0f : -1.0f;
    float travelled = 0.0f;
    while (travelled < s) {
        float f = travelled / s;
        float speed = u * std::min(1.0f - f + PAGING_END_SPEED_SHARE, 1.0f);
        float move = speed * platform::Time::deltaTime();
        float x = contentX() + move;
        travelled += std::fabs(move);
        // The last step is cut back so that the list stops exactly on the target.
        if (travelled >= s)
            x = startX + direction * s;
        SetContentX(x);
        Log::W(x);
        // Also stops once the content's start or the last element's centre has passed the window's
        // middle.
        if (travelled >= s || x > W / 2.0f || x < W / 2.0f - LastX())
            break;
        co_await platform::WaitForNextFrame{};
    }
}

// Speed falls in a straight line to zero over FREE_FLING_TIME, so a fling at 1000 units per second
// covers about 500 units if no limit ends it sooner.
Routine SwipeScrollHorizontal::FreeFling(float vx) {
    const float W = windowWidth();
    const float start = platform::Time::time();
    for (;;) {
        float t = (platform::Time::time() - start) / FREE_FLING_TIME;
        if (t > 1.0f)
            break;
        float x = contentX() + (1.0f - t) * vx * platform::Time::deltaTime();
        SetContentX(x);
        // Ends early once the content's start passes the window's right edge, or the last centre
        // comes inside that edge.
        if (x > W || x < W - LastX())
            break;
        co_await platform::WaitForNextFrame{};
    }
    const float X = contentX();
    Log::W("scrolX = " + std::to_string(X));
    if (X < W / 2.0f - LastX() || X > W / 2.0f)
        co_await Snap(CalculateNearestToMiddle(), SNAP_NEAREST_TIME, nullptr);
}

// At rest the window's middle must lie between the content's start and the last element's centre.
// With a window of 1000 and the last centre at 2700, offsets from -2200 to 500 are left alone.
void SwipeScrollHorizontal::OverscrollFix() {
    const float W = windowWidth();
    const float X = contentX();
    Log::W("scrolX = " + std::to_string(X));
    if (X < W / 2.0f - LastX() || X > W / 2.0f)
        SnapToNearest();
}

// ---- touches ----

void SwipeScrollHorizontal::HandleTouch(const Touch& touch) {
    const bool ends = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    // An ignored touch is swallowed up to and including its end. A new Began gets through, so the
    // list recovers even if it did not see the old touch end.
    if (ignoreCurrentTouch) {
        if (ends) {
            ignoreCurrentTouch = false;
            return;
        }
        if (touch.phase != TouchPhase::Began)
            return;
    }
    if (scrollBlocked)
        return;
    switch (touch.phase) {
    case TouchPhase::Began: {
        for (auto& r : buttonRects) {
            if (r && r->ContainsScreenPoint(touch.position)) {
                ignoreCurrentTouch = true;
                tracking_ = false;
                return;
            }
        }
        ignoreCurrentTouch = false;
        tracking_ = true;
        initialPosition = touch.position;
        dragStartPos = content ? content->anchoredPosition() : Vector2{};
        scrolled = false;
        // Touching the list catches it in mid-movement; a routine left running would fight the
        // finger over the offset.
        StopSnap();
        touches.Clear();
        return;
    }
    case TouchPhase::Moved:
    case TouchPhase::Stationary: {
        // A touch whose beginning the list never saw (it was locked, or it
        // began elsewhere) would jump the list from a stale start.
        if (!tracking_)
            return;
        float m = Vector2::Distance(initialPosition, touch.position);
        // The distance counts both axes, so an upward move also rules out a tap. Once set,
        // scrolled stays set, and bringing the finger back does not make a tap again.
        if (m > threshold)
            scrolled = true;
        if (scrolled)
            SetContentX(dragStartPos.x + (touch.position.x - initialPosition.x) / CanvasScalerScript::scaleFactor);
        // Samples are kept before the threshold is passed too, and while the finger rests: resting
        // adds time without movement and so lowers the release speed.
        touches.Record(touch);
        return;
    }
    case TouchPhase::Ended:
        if (tracking_)
            HandleEnded(touch);
        tracking_ = false;
        return;
    case TouchPhase::Canceled:
        tracking_ = false;
        Log::D("CANCELED");
        return;
    }
}

void SwipeScrollHorizontal::HandleEnded(const Touch& touch) {
    const float vx = touches.Velocity().x / CanvasScalerScript::scaleFactor;
    const float m = Vector2::Distance(initialPosition, touch.position);
    // The end point is checked again, because the finger may have moved past the threshold since
    // the last Moved.
    if (!scrolled && m < threshold) {
        // Began stopped any snap or fling, so even a tap has to settle the list. The tap is
        // delivered afterwards, so a snap started by the click replaces this one.
        if (IsFullscreenAndSnap())
            SnapToNearest();
        else
            OverscrollFix();
        DeliverTap(touch.position);
        return;
    }
    if (IsFullscreenAndSnap()) {
        if (std::fabs(vx) < PAGING_FLING_SPEED)
            SnapToNearest();
        else
            Replace(PagingFling(vx));
        return;
    }
    if (std::fabs(vx) > FREE_FLING_SPEED)
        Replace(FreeFling(vx));
    else
        OverscrollFix();
}

void SwipeScrollHorizontal::DeliverTap(Vector2 point) {
    Log::D("Clicked! " + PointText(point));
    for (auto& e : elements) {
        if (e && e->IsInButton(point)) {
            // Only the first element hit gets the tap. Returning at once also means the loop does
            // not go on over a list that the click may have changed.
            e->Clicked();
            return;
        }
    }
}

// ---- mouse wheel ----

void SwipeScrollHorizontal::HandleWheel() {
    Vector2 wheel = platform::Input::mouseScrollDelta();
    if ((wheel.x == 0.0f && wheel.y == 0.0f) || scrollBlocked || count() == 0 || !rectTransform)
        return;
    if (platform::Input::touchCount() > 0 || VerticalScroll::WheelTakenThisFrame())
        return;
    Vector3 mouse = platform::Input::mousePosition();
    if (!rectTransform->ContainsScreenPoint({mouse.x, mouse.y}))
        return;
    // Wheel away from the user, or to the left, goes back towards the start.
    float steps = wheel.x != 0.0f ? wheel.x : -wheel.y;
    if (IsFullscreenAndSnap()) {
        // The step counts from the element nearest now, not from the target of a running snap, so
        // quick wheel steps do not add up.
        int target = CalculateNearestToMiddle() + (steps > 0.0f ? 1 : -1);
        StartSnap(std::clamp(target, 0, count() - 1), SNAP_NEAREST_TIME, nullptr);
        return;
    }
    // A regular list scrolls as a desktop list does: its edges stay inside
    // the window.
    StopSnap();
    const float contentWidth = content ? content->sizeDelta().x : 0.0f;
    // Content 1800 wide in a window of 1000 may stand from -800 to 0; content narrower than the
    // window is held at 0.
    SetContentX(std::clamp(contentX() - steps * WHEEL_STEP, std::min(0.0f, windowWidth() - contentWidth), 0.0f));
}
