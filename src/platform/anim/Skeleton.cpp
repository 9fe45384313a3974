/*
 * Keeps the local and skeleton-space transforms of a rig's bones, and makes an ordered pose only
 * when the bones are needed. Local poses are written first, and UpdateWorldTransforms then turns
 * them into world transforms, applying pins and IK. Methods that read or write poses call Resolve
 * first, while Pin and Unpin only save the old pins, so an ordered pose can still be made with the
 * pins it was ordered with.
 */
#include "platform/anim/Skeleton.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace platform {

namespace {
// Same bits, not just equal: a pin at -0 places a bone differently from one at +0.
bool SameBits(Vector2 a, Vector2 b) {
    return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
           std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y);
}
}  // namespace

// The x axis maps to (a, c), so atan2 gives its angle within -180 to 180 degrees; a = 0 and c = 1
// gives 90.
float Bone::worldRotation() const {
    return std::atan2(world.c, world.a) * 57.29577951308232f;
}

Skeleton::Skeleton(std::shared_ptr<const RigData> rig) : rig_(std::move(rig)) {
    // An empty rig stands in for null, so `rig_` can be dereferenced everywhere. The bones' `data`
    // pointers refer into it and rely on this shared ownership.
    if (!rig_)
        rig_ = std::make_shared<const RigData>();
    bones_.resize(rig_->bones.size());
    for (size_t i = 0; i < bones_.size(); ++i) {
        bones_[i].data = &rig_->bones[i];
        bones_[i].index = static_cast<int>(i);
        bones_[i].parent = rig_->bones[i].parent;
    }
    SetToRestPose();
    UpdateWorldTransforms();
}

Bone* Skeleton::FindBone(std::string_view name) {
    Resolve();
    int i = rig_->FindBone(name);
    return i < 0 ? nullptr : &bones_[static_cast<size_t>(i)];
}

const Bone* Skeleton::FindBone(std::string_view name) const {
    Resolve();
    int i = rig_->FindBone(name);
    return i < 0 ? nullptr : &bones_[static_cast<size_t>(i)];
}

void Skeleton::SetToRestPose() {
    // Needed even though every local is overwritten: a pose still pending would otherwise be made
    // later, on top of the rest pose.
    Resolve();
    for (Bone& b : bones_) {
        const BoneData& d = *b.data;
        b.local = {d.x, d.y, d.rotation, d.scaleX, d.scaleY};
    }
}

void Skeleton::UpdateWorldTransforms(bool withIk) {
    Resolve();
    for (Bone& b : bones_) {
        // One pass is enough only if parents come before their children in the list; a later
        // parent would supply its world from the previous update.
        const Affine2 parentWorld = b.parent >= 0 ? bones_[static_cast<size_t>(b.parent)].world : Affine2{};
        if (b.pinned) {
            // The pin is a skeleton-space point; express it in the parent's space
            // so that the bone's own rotation and scale still apply below it.
            Vector2 p = parentWorld.Inverse().Apply(b.pinTarget);
            b.local.x = p.x;
            b.local.y = p.y;
        }
        b.world = parentWorld *
                  Affine2::TRS({b.local.x, b.local.y}, b.local.rotation, {b.local.scaleX, b.local.scaleY});
    }
    if (!withIk)
        return;
    // IK runs after the whole pass because a chain needs finished world transforms to start from.
    for (const IkChainData& chain : rig_->ikChains) IkChain::Solve(*this, chain);
}

void Skeleton::CapturePose(std::vector<BoneLocal>& out) const {
    Resolve();
    out.resize(bones_.size());
    for (size_t i = 0; i < bones_.size(); ++i) out[i] = bones_[i].local;
}

void Skeleton::SetPose(const std::vector<BoneLocal>& pose) {
    Resolve();
    // A pose captured from a rig with another bone count is ignored. World transforms stay as they
    // are until UpdateWorldTransforms runs.
    if (pose.size() != bones_.size())
        return;
    for (size_t i = 0; i < bones_.size(); ++i) bones_[i].local = pose[i];
}

void Skeleton::BlendFrom(const std::vector<BoneLocal>& from, float alpha) {
    Resolve();
    if (from.size() != bones_.size())
        return;
    // With `from` at 10, the current value at 20 and alpha 0.25, the result is 12.5. Rotations mix
    // as plain numbers too, so 350 to 10 passes through 180.
    auto mix = [alpha](float a, float b) { return a + (b - a) * alpha; };
    for (size_t i = 0; i < bones_.size(); ++i) {
        BoneLocal& l = bones_[i].local;
        const BoneLocal& f = from[i];
        l = {mix(f.x, l.x), mix(f.y, l.y), mix(f.rotation, l.rotation), mix(f.scaleX, l.scaleX),
             mix(f.scaleY, l.scaleY)};
    }
}

void Skeleton::Pin(int bone, Vector2 target) {
    if (bone < 0 || bone >= static_cast<int>(bones_.size()))
        return;
    Bone& b = bones_[static_cast<size_t>(bone)];
    // Repeating the same pin costs no snapshot, so callers may pin every frame.
    if (b.pinned && SameBits(b.pinTarget, target))
        return;
    SavePinsForPending();
    b.pinned = true;
    b.pinTarget = target;
}

void Skeleton::Unpin(int bone) {
    if (bone < 0 || bone >= static_cast<int>(bones_.size()))
        return;
    if (!bones_[static_cast<size_t>(bone)].pinned)
        return;
    SavePinsForPending();
    bones_[static_cast<size_t>(bone)].pinned = false;
}

bool Skeleton::ComputeBounds(const Affine2& toSpace, Vector2& min, Vector2& max) const {
    Resolve();
    constexpr float inf = std::numeric_limits<float>::infinity();
    min = {inf, inf};
    max = {-inf, -inf};
    bool any = false;
    for (const ShapeData& s : rig_->shapes) {
        const Affine2 m = toSpace * bones_[static_cast<size_t>(s.bone)].world;
        for (Vector2 v : s.vertices) {
            Vector2 p = m.Apply(v);
            min = {std::min(min.x, p.x), std::min(min.y, p.y)};
            max = {std::max(max.x, p.x), std::max(max.y, p.y)};
            any = true;
        }
    }
    if (!any)
        min = max = Vector2{};
    return any;
}

void Skeleton::PoseLater(PoseRecipe& recipe) {
    // An earlier pose that is still pending stays ordered in this case.
    if (!recipe.any)
        return;
    // The new pose starts from the rest pose: an older ordered one no longer matters.
    std::swap(pending_, recipe);
    posePending_ = true;
    // The bones' present pins belong to the new order, so a snapshot taken for the previous one is
    // dropped.
    pinsSaved_ = false;
}

void Skeleton::SavePinsForPending() {
    // Only the first pin change after an order takes the snapshot; a second would record pins the
    // ordered pose never saw.
    if (!posePending_ || pinsSaved_)
        return;
    pendingPins_.resize(bones_.size());
    for (size_t i = 0; i < bones_.size(); ++i) pendingPins_[i] = {bones_[i].pinned, bones_[i].pinTarget};
    pinsSaved_ = true;
}

void Skeleton::SwapPins() {
    for (size_t i = 0; i < bones_.size(); ++i) {
        std::swap(bones_[i].pinned, pendingPins_[i].pinned);
        std::swap(bones_[i].pinTarget, pendingPins_[i].target);
    }
}

void Skeleton::ResolvePending() {
    if (!posePending_)
        return;
    // Cleared before posing, because UpdateWorldTransforms calls Resolve and would otherwise come
    // back here without end.
    posePending_ = false;
    // Pose with the pins of the moment the pose was ordered, then put back
    // the ones set since.
    const bool swapped = pinsSaved_;
    pinsSaved_ = false;
    if (swapped)
        SwapPins();
    pending_.ApplyTo(*this, base_, from_);
    UpdateWorldTransforms();
    // The second swap undoes the first. Pins set since the order are back in place, but move bones
    // only at the next world update.
    if (swapped)
        SwapPins();
}

}  // namespace platform
