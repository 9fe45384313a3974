/*
 * Couples a skeleton with the animation state that drives it, and draws the result as triangles.
 * Each frame runs from Update, which advances the clips, to Pose, which hands their recipe to the
 * skeleton, to Draw, which reads the bones. Both halves must share one rig, so SetRig replaces
 * them together.
 */
#include "platform/anim/SkeletonPlayer.h"

#include "platform/anim/RigLibrary.h"
#include "platform/log/Log.h"

namespace platform {

namespace {
Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
}  // namespace

SkeletonPlayer::SkeletonPlayer() : SkeletonPlayer(nullptr) {}

// The state is built from skeleton_.rig(), which relies on skeleton_ being declared before state_
// in the class.
SkeletonPlayer::SkeletonPlayer(std::shared_ptr<const RigData> rig)
    : skeleton_(rig), state_(std::make_unique<AnimationState>(skeleton_.rig())) {}

bool SkeletonPlayer::Load(const std::string& rigName, std::string* error) {
    auto rig = RigLibrary::Get(rigName, error);
    // Runs for a null rig too, so a failed load clears the previous skeleton instead of leaving it
    // on show.
    SetRig(rig);
    return rig != nullptr;
}

void SkeletonPlayer::SetRig(std::shared_ptr<const RigData> rig) {
    skeleton_ = Skeleton(std::move(rig));
    // The old state is destroyed here, so a reference taken from state() earlier must not be used
    // afterwards.
    state_ = std::make_unique<AnimationState>(skeleton_.rig());
}

void SkeletonPlayer::Use(const std::string& rigName, const std::string& firstClip, bool loop,
                         const std::string& owner) {
    if (rigName == requested_)
        return;
    // Stored before loading, so a name that fails is not tried and logged again on each call.
    requested_ = rigName;
    if (rigName.empty()) {
        SetRig(nullptr);
        return;
    }
    std::string error;
    if (!Load(rigName, &error)) {
        QuillonStudio::Debug::Log::E(owner + ": " + error);
        return;
    }
    if (!firstClip.empty())
        state_->SetAnimation(0, firstClip, loop);
    // Poses at once, so the first clip's opening pose is there before any Update.
    Pose();
}

void SkeletonPlayer::Update(float delta) {
    state_->Update(delta);
    Pose();
}

void SkeletonPlayer::Pose() {
    state_->CaptureRecipe(recipe_);
    if (recipe_.any) {
        skeleton_.PoseLater(recipe_);
        return;
    }
    // Nothing plays: the bones keep their pose and only the world transforms
    // (pins, IK) are brought up to date, at once, as each such frame did.
    skeleton_.UpdateWorldTransforms();
}

void SkeletonPlayer::Draw(DrawList& list, const Affine2& toPixels, Vector2 rimOffset, Color tint,
                          const ClipRect& clip) const {
    const RigData& rig = skeleton_.data();
    auto emit = [&](const ShapeData& s, const Affine2& m, Color color) {
        const auto& v = s.vertices;
        for (size_t i = 0; i + 2 < s.triangles.size(); i += 3) {
            list.AddTriangle(m.Apply(v[static_cast<size_t>(s.triangles[i])]),
                             m.Apply(v[static_cast<size_t>(s.triangles[i + 1])]),
                             m.Apply(v[static_cast<size_t>(s.triangles[i + 2])]), color, clip);
        }
    };
    // Rim copies first so that the rim edges only the outside of the silhouette.
    if (rig.rim.enabled) {
        for (const ShapeData& s : rig.shapes) {
            if (!s.rim)
                continue;
            Affine2 m = toPixels * skeleton_.bones()[static_cast<size_t>(s.bone)].world;
            // Added after toPixels, so the shift stays in pixels: an x of 2 is two pixels at any
            // scale.
            m.x += rimOffset.x;
            m.y += rimOffset.y;
            emit(s, m, Multiply(rig.rim.color, tint));
        }
    }
    for (const ShapeData& s : rig.shapes)
        emit(s, toPixels * skeleton_.bones()[static_cast<size_t>(s.bone)].world, Multiply(s.color, tint));
}

}  // namespace platform
