/*
 * Plays a rig's clips on a game object, ties chosen bones to other objects' transforms and submits
 * the posed shapes for drawing. Public entry points load the rig on demand, so they also work
 * before Awake. Update advances the clips, sets the driver pins and then poses; Submit pins again
 * before drawing. Driver targets are world positions, converted into skeleton space through the
 * inverse of the object's transform.
 */
#include "platform/anim/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"

namespace platform {

using QuillonStudio::Debug::Log;

CF_REGISTER_COMPONENT(SkeletonAnimation);

namespace {

// A bone's skeleton-space map as a 3D map in the object's plane.
Affine ToAffine(const Affine2& m) {
    // The rows carry over directly, so the bone's x axis (a, c) becomes the first column; z gets
    // no translation.
    Affine a;
    a.m[0][0] = m.a;
    a.m[0][1] = m.b;
    a.m[1][0] = m.c;
    a.m[1][1] = m.d;
    a.t = {m.x, m.y, 0.0f};
    return a;
}

}  // namespace

void SkeletonBoneDriver::Fields(FieldVisitor& f) {
    f.Field("bone", bone);
    f.Field("target", target);
}

void SkeletonAnimation::Fields(FieldVisitor& f) {
    f.Field("rig", rig, NameKind::Rig);
    f.Field("animationName", animationName, NameKind::Clip, "rig");
    f.Field("loop", loop);
    f.Field("timeScale", timeScale);
    f.Field("boneDrivers", boneDrivers);
    Renderable::Fields(f);
}

void SkeletonAnimation::EnsureLoaded() {
    // Only the rig name is compared, so changing `animationName` or `loop` alone does not reach
    // the player here.
    if (rig == player_.requestedRig()) return;
    player_.Use(rig, animationName, loop,
                "SkeletonAnimation on \"" + (gameObject() ? gameObject()->name : "") + "\"");
}

AnimationState& SkeletonAnimation::state() {
    EnsureLoaded();
    return player_.state();
}

Skeleton& SkeletonAnimation::skeleton() {
    EnsureLoaded();
    return player_.skeleton();
}

SkeletonPlayer& SkeletonAnimation::player() {
    EnsureLoaded();
    return player_;
}

bool SkeletonAnimation::valid() {
    EnsureLoaded();
    return player_.loaded();
}

void SkeletonAnimation::Awake() {
    EnsureLoaded();
}

void SkeletonAnimation::Update() {
    EnsureLoaded();
    // A negative time scale counts as 0 and holds the clips still. At 0.5, a frame of 0.016
    // seconds advances them by 0.008.
    player_.state().Update(Time::deltaTime() * std::max(0.0f, timeScale));
    // Pins go in before the pose is requested, so that the pose is made with this frame's targets.
    ApplyDrivers();
    player_.Pose();
}

Affine2 SkeletonAnimation::SkeletonToWorld() const {
    return transform() ? Affine2::FromAffine(transform()->localToWorldMatrix()) : Affine2{};
}

void SkeletonAnimation::ApplyDrivers() {
    if (boneDrivers.empty())
        return;
    Skeleton& sk = player_.skeleton();
    // Cache entries pair with drivers by index. When drivers are removed or reordered, the rig and
    // name check below resets the entries that no longer match.
    driverPins_.resize(boneDrivers.size());
    // Read once before the loop: when the object itself has moved, every pin must be recomputed,
    // even for targets that stood still.
    const bool objectStill = objectAt_ == transform()->worldRevision();
    bool inverseMade = false;
    Affine2 toSkeleton;
    for (size_t i = 0; i < boneDrivers.size(); ++i) {
        SkeletonBoneDriver& d = boneDrivers[i];
        DriverPin& c = driverPins_[i];
        if (c.rig != &sk.data() || c.boneName != d.bone) {
            c = DriverPin{};
            c.rig = &sk.data();
            c.boneName = d.bone;
            c.bone = sk.data().FindBone(d.bone);
        }
        // A name the rig lacks stays cached as a negative index, so it is not searched for again
        // until the name or rig changes.
        if (c.bone < 0)
            continue;
        Transform* t = d.target.get();
        if (!t) {
            c.targetAt = 0;
            // A driver whose target is gone lets its bone go back to the clips.
            sk.Unpin(c.bone);
            continue;
        }
        if (!objectStill || c.targetAt != t->worldRevision()) {
            if (!inverseMade) {
                // The inverse is made at most once per call, and not at all when nothing moved.
                toSkeleton = SkeletonToWorld().Inverse();
                inverseMade = true;
            }
            Vector3 p = t->position();
            // For an unrotated, unscaled object at (10,0), a target at (12,1) pins the bone at
            // (2,1).
            c.pin = toSkeleton.Apply({p.x, p.y});
            c.targetAt = t->worldRevision();
        }
        // Runs even for a cached point, which restores a pin removed elsewhere; Pin returns early
        // when nothing differs.
        sk.Pin(c.bone, c.pin);
    }
    if (!objectStill)
        objectAt_ = transform()->worldRevision();
}

// Adds a driver, retargets an existing one or, with a null target, removes it. The skeleton is
// updated before returning, so the caller can read the new bone positions at once.
void SkeletonAnimation::SetBoneDriver(const std::string& boneName, Transform* target) {
    EnsureLoaded();
    auto it = std::find_if(boneDrivers.begin(), boneDrivers.end(),
                           [&](const SkeletonBoneDriver& d) { return d.bone == boneName; });
    if (it == boneDrivers.end()) {
        if (!target)
            return;
        boneDrivers.push_back({boneName, Ref<Transform>(target)});
    } else {
        it->target.Reset(target);
    }
    if (!target) {
        // The bone is unpinned here because ApplyDrivers no longer visits it once its entry is
        // erased. An unknown name gives a negative index, which Unpin ignores.
        player_.skeleton().Unpin(player_.skeleton().data().FindBone(boneName));
        std::erase_if(boneDrivers, [&](const SkeletonBoneDriver& d) { return d.bone == boneName; });
    }
    ApplyDrivers();
    player_.skeleton().UpdateWorldTransforms();
}

SkeletonBounds SkeletonAnimation::bounds() {
    EnsureLoaded();
    SkeletonBounds b;
    Vector2 mn, mx;
    // A rig without shape vertices returns the bounds untouched, without `empty` being cleared.
    if (!player_.skeleton().ComputeBounds(SkeletonToWorld(), mn, mx))
        return b;
    float z = transform() ? transform()->position().z : 0.0f;
    b.min = {mn.x, mn.y, z};
    b.max = {mx.x, mx.y, z};
    b.empty = false;
    return b;
}

std::optional<BoneWorldPose> SkeletonAnimation::FindBone(const std::string& boneName) {
    EnsureLoaded();
    const Bone* bone = player_.skeleton().FindBone(boneName);
    if (!bone)
        return std::nullopt;
    // Bone space goes to skeleton space first and then to the world, so the returned angle
    // includes the object's own rotation.
    const Affine2 m = SkeletonToWorld() * bone->world;
    float z = transform() ? transform()->position().z : 0.0f;
    return BoneWorldPose{{m.x, m.y, z}, std::atan2(m.c, m.a) * 57.29577951308232f};
}

void SkeletonAnimation::Submit(RenderQueue& queue) {
    EnsureLoaded();
    if (!player_.loaded() || !transform())
        return;
    // Drivers may have moved since Update (routines, LateUpdate): pin again.
    if (!boneDrivers.empty()) {
        ApplyDrivers();
        player_.skeleton().UpdateWorldTransforms();
    }
    const Affine object = transform()->localToWorldMatrix();
    const float depth = transform()->position().z;
    const RigData& data = player_.skeleton().data();
    // Taken after the drivers are applied; bones() also makes any pose still pending, so both
    // passes below draw the same finished pose.
    const auto& bones = player_.skeleton().bones();
    // Every rim copy first, then every fill: the warm edge shows only round
    // the outside of the silhouette, never between limbs.
    if (data.rim.enabled) {
        const Vector3 offset{data.rim.offset.x, data.rim.offset.y, 0.0f};
        for (const ShapeData& s : data.shapes) {
            if (!s.rim)
                continue;
            Affine world = object * ToAffine(bones[static_cast<size_t>(s.bone)].world);
            // Added after the object and bone transforms, so the rim shifts the same way in the
            // world however a limb or the object is turned.
            world.t += offset;
            queue.SubmitAtDepth(s.rimMesh, world, data.rim.color, sortingOrder, depth, maskInteraction);
        }
    }
    // Fills use the same sorting order and depth as the rims, so only the order of submission
    // tells the two passes apart.
    for (const ShapeData& s : data.shapes) {
        const Affine world = object * ToAffine(bones[static_cast<size_t>(s.bone)].world);
        queue.SubmitAtDepth(s.fillMesh, world, Color::white(), sortingOrder, depth, maskInteraction);
    }
}

}  // namespace platform
