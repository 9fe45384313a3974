/*
 * Decides whether a pane shatters or throws the ball back. The ball's horizontal speed on entering
 * the trigger selects the outcome, and Update separately breaks the pane when the golfer is in the
 * break zone. Both ways end in Break, which sets the broken flag that silences further hits until
 * ResetState clears it.
 */
#include "mechanisms/GlassController.h"

#include <string>

#include "golfer/RurevController.h"
#include "hazards/HazardSound.h"
#include "hole/common/Tags.h"
#include "hole/common/TheBall.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

CF_REGISTER_COMPONENT(GlassController);

using QuillonStudio::Debug::Log;

void GlassController::Fields(platform::FieldVisitor& f) {
    f.Field("skeletonAnimation", skeletonAnimation);
    f.Field("wholeAnimationName", wholeAnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("breakLeftToRightAnimationName", breakLeftToRightAnimationName, platform::NameKind::Clip,
            "skeletonAnimation");
    f.Field("breakRightToLeftAnimationName", breakRightToLeftAnimationName, platform::NameKind::Clip,
            "skeletonAnimation");
    f.Field("glassCollider", glassCollider);
    f.Field("breakZone", breakZone);
}

void GlassController::Start() {
    if (skeletonAnimation)
        skeletonAnimation->state();
    ball = platform::FindObjectOfType<TheBall>();
    player = platform::FindObjectOfType<RurevController>();
    // The pane starts passable, so a fast ball is not stopped before the trigger has judged its
    // speed.
    if (glassCollider)
        glassCollider->SetEnabled(false);
    audioSource_ = HazardSound::AddSource(gameObject());
}

void GlassController::OnTriggerEnter2D(platform::Collider2D& other) {
    if (broken || !other.CompareTag(Tags::BALL))
        return;
    platform::Rigidbody2D* body = other.attachedRigidbody();
    // A collider without a body counts as speed 0 and therefore takes the bounce path.
    const float vx = body ? body->velocity().x : 0.0f;
    Log::D("glass hit at " + std::to_string(vx));
    // The sign of the speed gives the direction: 6 breaks left to right, -6 right to left, while 3
    // bounces. Exactly 5 or -5 bounces too, because both tests are strict.
    if (vx > BREAK_SPEED) {
        Break(true);
        return;
    }
    if (vx < -BREAK_SPEED) {
        Break(false);
        return;
    }
    if (glassCollider)
        glassCollider->SetEnabled(true);
    ++bounces_;
    HazardSound::PlayOnce(audioSource_.get(), SoundType::WindowHitBounce);
}

// Undoes the solid state of a bounce, so the next entry is judged by its speed again.
void GlassController::OnTriggerExit2D(platform::Collider2D& other) {
    if (other.CompareTag(Tags::BALL) && glassCollider)
        glassCollider->SetEnabled(false);
}

void GlassController::Update() {
    if (broken || !player || !breakZone)
        return;
    const platform::Vector3 at = player->transform()->position();
    // The golfer's side of the pane stands in for his direction: with the pane at x = 4, a golfer
    // at 3.5 breaks it left to right and one at 4.5 right to left.
    if (breakZone->OverlapPoint(at))
        Break(at.x < transform()->position().x);
}

void GlassController::Break(bool leftToRight) {
    // Keeps the sound and the event to one per pane until the next reset, whoever calls.
    if (broken)
        return;
    if (skeletonAnimation && skeletonAnimation->valid())
        skeletonAnimation->state().SetAnimation(
            0, leftToRight ? breakLeftToRightAnimationName : breakRightToLeftAnimationName, false);
    if (glassCollider)
        glassCollider->SetEnabled(false);
    // Raised before the event goes out, so a listener that calls Break again returns at once.
    broken = true;
    HazardSound::PlayOnce(audioSource_.get(), SoundType::WindowShatter);
    glassBroken.Invoke();
}

// Makes the pane whole and passable again; the bounce count is kept across resets.
void GlassController::ResetState() {
    if (skeletonAnimation && skeletonAnimation->valid())
        skeletonAnimation->state().SetAnimation(0, wholeAnimationName, true);
    broken = false;
    if (glassCollider)
        glassCollider->SetEnabled(false);
}

void GlassController::Report(nlohmann::json& state) const {
    state["glass"][gameObject()->name] = {{"broken", broken}, {"bounces", bounces_}};
}
