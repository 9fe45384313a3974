/*
 * Holds the affine matrix arithmetic and the tree of transforms built on it. A transform stores
 * its pose relative to its parent; its world matrix is worked out on demand, parents first, and
 * cached until the pose or an ancestor changes. World position goes through the parent's matrix,
 * whereas world angles and scale are summed and multiplied up the chain. Reparenting must read
 * world values before the link is cut, because these getters follow parent_.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace platform {

// The product applies o first and then this, which is why a world matrix is parent * local.
Affine Affine::operator*(const Affine& o) const {
    Affine r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    r.t = Apply(o.t);
    return r;
}

Affine Affine::Inverse() const {
    const auto& a = m;
    float det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    Affine r;
    // A flattened matrix, for example with one scale axis at 0, has no inverse. Only the
    // translation is undone then, and the matrix part keeps Affine's default.
    if (std::fabs(det) < 1e-12f) {
        r.t = -t;
        return r;
    }
    float inv = 1.0f / det;
    r.m[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) * inv;
    r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * inv;
    r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * inv;
    r.m[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) * inv;
    r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * inv;
    r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * inv;
    r.m[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) * inv;
    r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * inv;
    r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * inv;
    // Needs the finished inverse matrix. With scale 2 and t.x = 4 the inverse scales by 0.5 and
    // moves by -2, so 6 goes back to 1.
    r.t = -r.ApplyVector(t);
    return r;
}

namespace {

// The rotation part of TRS for Euler angles in degrees: R = Ry * Rx * Rz.
void Rotation(Vector3 e, float r[3][3]) {
    constexpr float d2r = 3.14159265358979f / 180.0f;
    float cx = std::cos(e.x * d2r), sx = std::sin(e.x * d2r);
    float cy = std::cos(e.y * d2r), sy = std::sin(e.y * d2r);
    float cz = std::cos(e.z * d2r), sz = std::sin(e.z * d2r);
    // Rotation applied z first, then x, then y.
    float rz[3][3] = {{cz, -sz, 0}, {sz, cz, 0}, {0, 0, 1}};
    float rx[3][3] = {{1, 0, 0}, {0, cx, -sx}, {0, sx, cx}};
    // Column j is where local axis j ends up: a y angle of 90 turns +z into +x.
    float ry[3][3] = {{cy, 0, sy}, {0, 1, 0}, {-sy, 0, cy}};
    float rxz[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) rxz[i][j] = rx[i][0] * rz[0][j] + rx[i][1] * rz[1][j] + rx[i][2] * rz[2][j];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r[i][j] = ry[i][0] * rxz[0][j] + ry[i][1] * rxz[1][j] + ry[i][2] * rxz[2][j];
}

// Most transforms are not turned at all: their rotation is worked out once,
// by the same arithmetic, so the result is the same to the bit.
struct Unturned {
    float r[3][3];
    Unturned() { Rotation({0, 0, 0}, r); }
};

}  // namespace

Affine Affine::TRS(Vector3 p, Vector3 e, Vector3 s) {
    static const Unturned unturned;
    float turned[3][3];
    // Exactly +0 (a -0 turns the matrix's zeros negative).
    const bool none = (std::bit_cast<uint32_t>(e.x) | std::bit_cast<uint32_t>(e.y) | std::bit_cast<uint32_t>(e.z)) == 0;
    if (!none) Rotation(e, turned);
    // The array turned is left unset when there is no rotation, so it must be read only through r.
    const float (&r)[3][3] = none ? unturned.r : turned;
    Affine a;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Scaling columns applies the scale before the rotation: scale x 2 with a y angle of
            // 90 sends local x to (0, 0, -2).
            float sc = j == 0 ? s.x : (j == 1 ? s.y : s.z);
            a.m[i][j] = r[i][j] * sc;
        }
    a.t = p;
    return a;
}

Affine Transform::localToWorldMatrix() const {
    // The cache is returned without looking at the parent, so a change to a transform must also
    // drop the cached matrices below it.
    if (worldKnown_) return world_;
    Affine local = Affine::TRS(localPosition_, localEuler_, localScale_);
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    worldKnown_ = true;
    // Each recomputation takes a fresh number from the shared counter.
    worldSerial_ = ++worldSerials_;
    return world_;
}

// The object's own rotation and scale do not move its origin, so the parent's matrix is enough.
Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    Mutated();
}

// Angles are added per axis and not wrapped: 350 under a parent at 20 reads 370. SetEulerAngles
// subtracts the same sum, so the two agree.
Vector3 Transform::eulerAngles() const {
    return parent_ ? parent_->eulerAngles() + localEuler_ : localEuler_;
}

void Transform::SetEulerAngles(Vector3 world) {
    localEuler_ = parent_ ? world - parent_->eulerAngles() : world;
    Mutated();
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

// Uses unit scale and no translation, so the direction keeps its length.
Vector3 Transform::TransformDirection(Vector3 local) const {
    Affine rot = Affine::TRS({}, eulerAngles(), {1, 1, 1});
    return rot.ApplyVector(local);
}

// Unlinks only. Keeping the world pose and announcing a changed active state are left to
// SetParent.
void Transform::DetachFromParent() {
    if (!parent_) return;
    ForgetWorld();
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // A cycle is refused without a message; it would make the walks up parent_ endless. A null
    // parent is allowed and makes this a root.
    if (newParent && (newParent == this || newParent->IsChildOf(this))) return;
    Vector3 worldPos = position();
    Vector3 worldEuler = eulerAngles();
    Vector3 worldScale = lossyScale();
    bool wasActive = gameObject()->activeInHierarchy();
    DetachFromParent();
    ++mutations_;
    InterfaceChanged();
    ForgetWorld();
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    // Otherwise the local values stay as they are and the object moves with its new parent.
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetEulerAngles(worldEuler);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3{1, 1, 1};
        // World scale 6 under a parent of 3 gives local 2. An axis where the parent is 0 takes the
        // world value, avoiding a division by zero.
        localScale_ = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                       ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
    }
    // Comes last, when the new parent is linked, and passes the state from before the move for
    // comparison.
    gameObject()->HierarchyActivationChanged(wasActive);
}

// Walks one name per step through direct children, taking the first match in sibling order. "a/b"
// looks for b under a, and "a/" finds a. A missing step or an empty path gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_) {
            if (c->gameObject()->name == part) {
                next = c;
                break;
            }
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at == this ? nullptr : at);
}

// Starts at this transform, so it counts as its own child; SetParent relies on that.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    // Closes the gap without reordering the others: moving A in A, B, C gives B, C, A.
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.push_back(this);
}

void Transform::SetAsFirstSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.insert(s.begin(), this);
}

void Transform::Fields(FieldVisitor& f) {
    // Counted for writers as well, since the same method serves reading and writing.
    ++mutations_;
    f.Field("position", localPosition_);
    f.Field("rotation", localEuler_);
    f.Field("scale", localScale_);
    // A reader has written the pose.
    ForgetWorld();
}

}  // namespace platform
