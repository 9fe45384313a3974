/*
 * Works out a rectangle's size and place from its parent, anchors, pivot and size delta, and maps
 * it to the screen. Sizes and matrices are found by recursion up the parents, ending at a root
 * canvas, which supplies its own. The anchored position and the Transform's local position
 * describe the same place, and SyncTransform reconciles them before either is used. Inside a
 * ScreenCache scope results are kept per rectangle until one of the watched counters moves.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

namespace platform {

CF_REGISTER_COMPONENT(RectTransform);

namespace {

Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

// Bits of known_, one for each cached value, so that each can be filled in separately.
enum : uint8_t { kScreen = 1, kSize = 2, kOwnRoot = 4 };

}  // namespace

RectTransform::ScreenCache::ScreenCache() {
    // Scopes may nest. Only the outermost starts a new epoch, which keeps values from an earlier
    // scope from matching.
    if (cacheDepth_++ == 0)
        ++cacheEpoch_;
}

RectTransform::ScreenCache::~ScreenCache() {
    --cacheDepth_;
}

RectTransform::Stamp RectTransform::Now() {
    return {cacheEpoch_, Transform::MutationCount(), Transform::InterfaceMutationCount(),
            Engine::StructureRevision()};
}

bool RectTransform::CacheOpen() const {
    if (cacheDepth_ == 0)
        return false;
    Stamp now = Now();
    // One stamp covers all cached values, so a change in any counter drops them together.
    if (!(stamp_ == now)) {
        stamp_ = now;
        known_ = 0;
    }
    return true;
}

const Canvas* RectTransform::OwnRootCanvas() const {
    const bool cache = CacheOpen();
    if (cache && (known_ & kOwnRoot))
        return ownRoot_;
    const Canvas* own = GetComponent<Canvas>();
    // Null is a cached answer as well; the bit in known_ tells it from not having looked.
    const Canvas* root = own && own->isRootCanvas() ? own : nullptr;
    if (cache) {
        ownRoot_ = root;
        known_ |= kOwnRoot;
    }
    return root;
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform()->parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    return gameObject()->GetComponentInParent<Canvas>();
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    // Goes on to the top instead of stopping at the first canvas, so the outermost one wins.
    for (Transform* t = transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>())
            found = c;
    return found;
}

Vector2 RectTransform::size() const {
    const bool cache = CacheOpen();
    if (cache && (known_ & kSize))
        return size_;
    Vector2 s = ComputeSize();
    // Asks again because the counters may have moved during the computation; the value is then
    // stored under the current stamp.
    if (cache && CacheOpen()) {
        size_ = s;
        known_ |= kSize;
    }
    return s;
}

// Anchors from 0 to 1 in a parent 800 wide with a size delta of -20 give 780. When the anchors
// coincide the parent's share is zero and the size delta is the size.
Vector2 RectTransform::ComputeSize() const {
    if (const Canvas* c = OwnRootCanvas())
        return c->referenceSize();
    RectTransform* parent = parentRect();
    Vector2 parentSize = parent ? parent->size() : Vector2{};
    return Mul(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
}

// The origin is the pivot: a width of 100 with pivot 0.25 runs from -25 to 75.
Rect RectTransform::rect() const {
    Vector2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// The point, in the parent's space, from which the anchored position is measured: the pivot's
// share of the way between the anchors. Anchors 0 and 1 with pivot 0.5 in a parent running from
// -400 to 400 give 0.
Vector2 RectTransform::AnchorReference() const {
    RectTransform* parent = parentRect();
    if (!parent)
        return {};
    Rect pr = parent->rect();
    Vector2 anchor = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
    return pr.min() + Mul(pr.size(), anchor);
}

namespace {

// Bringing a rectangle's transform up to date writes it only when a bit of it
// differs: an unchanged write would count as a move for everything that
// watches the transforms (the hover raycast, the physics sync) though nothing moved.
bool SameBits(Vector3 a, Vector3 b) {
    // Compares bytes instead of values, so an identical NaN counts as unchanged and is not written
    // again and again.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void SetLocalPositionIfChanged(Transform* t, Vector3 p) {
    if (!SameBits(t->localPosition(), p))
        t->SetLocalPosition(p);
}

}  // namespace

void RectTransform::SyncTransform() const {
    Transform* t = transform();
    if (const Canvas* c = OwnRootCanvas()) {
        float s = c->scaleFactor();
        Vector2 screen = c->screenSize();
        SetLocalPositionIfChanged(t, {screen.x * 0.5f, screen.y * 0.5f, 0.0f});
        if (!SameBits(t->localScale(), {s, s, 1.0f}))
            t->SetLocalScale({s, s, 1.0f});
        return;
    }
    Vector3 lp = t->localPosition();
    Vector2 reference = AnchorReference();
    // A local position other than the one last written means the Transform was moved directly, so
    // that move becomes the new anchored position. If only the parent or the anchors changed, the
    // anchored position stays and the Transform follows.
    if (hasWritten_ && (lp.x != written_.x || lp.y != written_.y))
        anchoredPosition_ = Vector2(lp.x, lp.y) - reference;
    Vector2 want = reference + anchoredPosition_;
    // Depth is not governed by the anchors, so z is kept as found.
    SetLocalPositionIfChanged(t, {want.x, want.y, lp.z});
    written_ = want;
    hasWritten_ = true;
}

// Includes the last written position and its flag because they decide which way the next
// SyncTransform copies.
void RectTransform::AddLayoutState(std::string& out) const {
    auto add = [&out](const auto& v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); };
    for (Vector2 v : {anchorMin_, anchorMax_, pivot_, sizeDelta_, anchoredPosition_, written_}) {
        add(v.x);
        add(v.y);
    }
    add(hasWritten_);
}

Vector2 RectTransform::anchoredPosition() const {
    SyncTransform();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Transform::InterfaceChanged();
    // Takes in a direct move of the Transform first. Without this the second sync would find that
    // move and overwrite the new value with it.
    SyncTransform();
    anchoredPosition_ = v;
    SyncTransform();
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Mul(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Mul(sizeDelta_, Vector2{1, 1} - pivot_);
}

// Moves the lower-left corner and leaves the upper-right one in place. With size delta 100, pivot
// 0.5 and anchored position 50, a new minimum of 20 gives size delta 80 and position 60, so the
// maximum is still 100.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 shift = v - offsetMin();
    sizeDelta_ -= shift;
    Transform::InterfaceChanged();
    SetAnchoredPosition(anchoredPosition() + Mul(shift, Vector2{1, 1} - pivot_));
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 shift = v - offsetMax();
    sizeDelta_ += shift;
    Transform::InterfaceChanged();
    SetAnchoredPosition(anchoredPosition() + Mul(shift, pivot_));
}

// Solves the size formula for the size delta: 300 wanted in a parent 800 wide with anchors 0 and
// 0.5 gives 300 - 400 = -100. The pivot stays where it is and the edges move around it.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float value) {
    RectTransform* parent = parentRect();
    Vector2 parentSize = parent ? parent->size() : Vector2{};
    Transform::InterfaceChanged();
    if (axis == Axis::Horizontal) {
        sizeDelta_.x = value - parentSize.x * (anchorMax_.x - anchorMin_.x);
    } else {
        sizeDelta_.y = value - parentSize.y * (anchorMax_.y - anchorMin_.y);
    }
}

Affine RectTransform::LocalToScreen() const {
    const bool cache = CacheOpen();
    if (cache && (known_ & kScreen))
        return screen_;
    Affine m = ComputeLocalToScreen();
    // Stamped after the work: bringing transforms up to date on the way
    // moved the counters, and the map is that of the state after it.
    if (cache && CacheOpen()) {
        screen_ = m;
        known_ |= kScreen;
    }
    return m;
}

Affine RectTransform::ComputeLocalToScreen() const {
    if (const Canvas* c = OwnRootCanvas())
        return c->ScreenMatrix();
    // Has to come before the local position is read, or the matrix would miss changes to the
    // anchors or the parent's size.
    SyncTransform();
    Transform* t = transform();
    Affine local = Affine::TRS(t->localPosition(), t->localEulerAngles(), t->localScale());
    if (RectTransform* parent = parentRect())
        return parent->LocalToScreen() * local;
    // Below an object without a rectangle: that object's world space is the screen.
    Transform* p = t->parent();
    return p ? p->localToWorldMatrix() * local : local;
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    Rect r = rect();
    Affine m = LocalToScreen();
    // Order is lower left, upper left, upper right, lower right, in the rectangle's own axes.
    corners[0] = m.Apply({r.xMin(), r.yMin(), 0});
    corners[1] = m.Apply({r.xMin(), r.yMax(), 0});
    corners[2] = m.Apply({r.xMax(), r.yMax(), 0});
    corners[3] = m.Apply({r.xMax(), r.yMin(), 0});
}

// The upright box around the four corners; for a rotated rectangle it is larger than the
// rectangle.
Rect RectTransform::screenRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    Vector2 lo{c[0].x, c[0].y}, hi = lo;
    for (int i = 1; i < 4; ++i) {
        lo = {std::min(lo.x, c[i].x), std::min(lo.y, c[i].y)};
        hi = {std::max(hi.x, c[i].x), std::max(hi.y, c[i].y)};
    }
    return Rect::MinMax(lo, hi);
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& local) const {
    // The overlay is seen straight on: solve the plane's x/y map for the point.
    Affine m = LocalToScreen();
    float a = m.m[0][0], b = m.m[0][1], c = m.m[1][0], d = m.m[1][1];
    float det = a * d - b * c;
    // Against the full 3D axes, so that a rectangle turned edge-on counts as
    // edge-on whatever its scale.
    float axisX = Vector3(m.m[0][0], m.m[1][0], m.m[2][0]).magnitude();
    float axisY = Vector3(m.m[0][1], m.m[1][1], m.m[2][1]).magnitude();
    // The comparison includes equality so that a zero scale, where both sides are 0, also ends
    // here before the division. The output is left untouched.
    if (std::fabs(det) <= 1e-4f * axisX * axisY)
        return false;
    float px = screenPoint.x - m.t.x;
    float py = screenPoint.y - m.t.y;
    // Inverts the 2x2 map after removing the translation: at scale 2 without rotation, a point 50
    // pixels right of the pivot gives 2 * 50 / 4 = 25.
    local = {(d * px - b * py) / det, (a * py - c * px) / det};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Vector2 local;
    return ScreenPointToLocalPoint(screenPoint, local) && rect().Contains(local);
}

void RectTransform::Fields(FieldVisitor& f) {
    f.Field("anchorMin", anchorMin_);
    f.Field("anchorMax", anchorMax_);
    f.Field("pivot", pivot_);
    f.Field("anchoredPosition", anchoredPosition_);
    f.Field("sizeDelta", sizeDelta_);
}

}  // namespace platform
