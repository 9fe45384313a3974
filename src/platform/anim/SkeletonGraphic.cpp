/*
 * Plays a rig's clips and turns its posed shapes into triangles for an interface mesh. The
 * accessors, Awake, Update and Populate call EnsureLoaded first, so a changed rig name takes
 * effect at the next of these calls. Update moves the player's clips on, and Populate reads the
 * resulting bone transforms without advancing time.
 */
#include "platform/anim/SkeletonGraphic.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace platform {

CF_REGISTER_COMPONENT(SkeletonGraphic);

void SkeletonGraphic::Fields(FieldVisitor& f) {
    f.Field("rig", rig, NameKind::Rig);
    f.Field("animationName", animationName, NameKind::Clip, "rig");
    f.Field("loop", loop);
    f.Field("timeScale", timeScale);
    f.Field("unitSize", unitSize);
    f.Field("unscaledTime", unscaledTime);
    Graphic::Fields(f);
}

void SkeletonGraphic::EnsureLoaded() {
    // Only the rig name is compared: a new animationName or loop alone changes nothing until
    // another rig loads.
    if (rig == player_.requestedRig()) return;
    player_.Use(rig, animationName, loop,
                "SkeletonGraphic on \"" + (gameObject() ? gameObject()->name : "") + "\"");
}

AnimationState& SkeletonGraphic::state() {
    EnsureLoaded();
    return player_.state();
}

Skeleton& SkeletonGraphic::skeleton() {
    EnsureLoaded();
    return player_.skeleton();
}

SkeletonPlayer& SkeletonGraphic::player() {
    EnsureLoaded();
    return player_;
}

bool SkeletonGraphic::valid() {
    EnsureLoaded();
    return player_.loaded();
}

void SkeletonGraphic::Awake() {
    Graphic::Awake();
    EnsureLoaded();
}

void SkeletonGraphic::Update() {
    EnsureLoaded();
    float dt = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // A negative timeScale counts as 0, so the clips hold still instead of running backwards.
    player_.Update(dt * std::max(0.0f, timeScale));
}

void SkeletonGraphic::Populate(UiMesh& mesh) {
    EnsureLoaded();
    if (!player_.loaded())
        return;
    const Skeleton& sk = player_.skeleton();
    const RigData& data = sk.data();
    const Affine2 toElement{unitSize, 0.0f, 0.0f, unitSize, 0.0f, 0.0f};
    auto emit = [&](const ShapeData& s, Affine2 m, Color color) {
        // Steps through whole triples of indices; with 7 indices the last one is skipped, and an
        // empty list draws nothing.
        for (size_t i = 0; i + 2 < s.triangles.size(); i += 3) {
            UiPolygon tri;
            for (size_t k = 0; k < 3; ++k)
                tri.vertices.push_back(
                    {m.Apply(s.vertices[static_cast<size_t>(s.triangles[i + k])]), color, {}});
            mesh.Add(std::move(tri));
        }
    };
    // Rim copies first, as in the world, so the rim edges only the outside.
    if (data.rim.enabled) {
        for (const ShapeData& s : data.shapes) {
            if (!s.rim)
                continue;
            Affine2 m = toElement * sk.bones()[static_cast<size_t>(s.bone)].world;
            // The rim offset is in skeleton units, hence the scaling: 0.02 at unitSize 100 shifts
            // by 2. Added after the bone's transform, it moves every rim copy the same way however
            // its bone is turned.
            m.x += data.rim.offset.x * unitSize;
            m.y += data.rim.offset.y * unitSize;
            emit(s, m, data.rim.color);
        }
    }
    for (const ShapeData& s : data.shapes)
        emit(s, toElement * sk.bones()[static_cast<size_t>(s.bone)].world, s.color);
}

}  // namespace platform
