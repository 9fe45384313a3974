#include "platform/anim/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

float Bone::worldRotation() const {
    return std::atan2(world.c, world.a) * 57.29577951308232f;
}

Skeleton::Skeleton(std::shared_ptr<const RigData> rig) : rig_(std::move(rig)) {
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
    int i = rig_->FindBone(name);
    return i < 0 ? nullptr : &bones_[static_cast<size_t>(i)];
}

const Bone* Skeleton::FindBone(std::string_view name) const {
    int i = rig_->FindBone(name);
    return i < 0 ? nullptr : &bones_[static_cast<size_t>(i)];
}

void Skeleton::SetToRestPose() {
    for (Bone& b : bones_) {
        const BoneData& d = *b.data;
        b.local = {d.x, d.y, d.rotation, d.scaleX, d.scaleY};
    }
}

void Skeleton::UpdateWorldTransforms(bool withIk) {
    for (Bone& b : bones_) {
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
    for (const IkChainData& chain : rig_->ikChains) IkChain::Solve(*this, chain);
}

void Skeleton::CapturePose(std::vector<BoneLocal>& out) const {
    out.resize(bones_.size());
    for (size_t i = 0; i < bones_.size(); ++i) out[i] = bones_[i].local;
}

void Skeleton::SetPose(const std::vector<BoneLocal>& pose) {
    if (pose.size() != bones_.size())
        return;
    for (size_t i = 0; i < bones_.size(); ++i) bones_[i].local = pose[i];
}

void Skeleton::BlendFrom(const std::vector<BoneLocal>& from, float alpha) {
    if (from.size() != bones_.size())
        return;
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
    bones_[static_cast<size_t>(bone)].pinned = true;
    bones_[static_cast<size_t>(bone)].pinTarget = target;
}

void Skeleton::Unpin(int bone) {
    if (bone < 0 || bone >= static_cast<int>(bones_.size()))
        return;
    bones_[static_cast<size_t>(bone)].pinned = false;
}

bool Skeleton::ComputeBounds(const Affine2& toSpace, Vector2& min, Vector2& max) const {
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

}  // namespace platform
