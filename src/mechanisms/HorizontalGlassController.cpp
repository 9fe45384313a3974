/*
 * Handles a flat pane that can hold a resting ball. A slow ball makes the pane solid, and contact
 * with it lets ExecuteControl send the golfer over. His landing, or his head reaching the zone
 * from below, breaks the pane and ReleaseBall sets the ball moving and hands control back. Fast
 * balls and a golfer who is not on such a trip break it directly. The broken and rurevComing flags
 * and the trip number keep these paths from acting twice.
 */
#include "mechanisms/HorizontalGlassController.h"

#include "audio/SoundType.h"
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

CF_REGISTER_COMPONENT(HorizontalGlassController);

using platform::Vector3;
using QuillonStudio::Debug::Log;

void HorizontalGlassController::Fields(platform::FieldVisitor& f) {
    f.Field("skeletonAnimation", skeletonAnimation);
    f.Field("wholeAnimationName", wholeAnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("breakUpAnimationName", breakUpAnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("breakDownAnimationName", breakDownAnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("glassCollider", glassCollider);
    f.Field("topRurevBreakZone", topRurevBreakZone);
    f.Field("leftLimitPosition", leftLimitPosition);
    f.Field("rightLimitPosition", rightLimitPosition);
}

void HorizontalGlassController::Start() {
    if (skeletonAnimation)
        skeletonAnimation->state().SetAnimation(0, wholeAnimationName, true);
    ball = platform::FindObjectOfType<TheBall>();
    if (!rurev)
        rurev = platform::FindObjectOfType<RurevController>();
    SetPaneSolid(false);
    audioSource = HazardSound::AddSource(gameObject());
}

void HorizontalGlassController::SetPaneSolid(bool solid) {
    if (glassCollider)
        glassCollider->SetEnabled(solid);
}

bool HorizontalGlassController::InBreakZone(Vector3 p) const {
    return topRurevBreakZone && topRurevBreakZone->OverlapPoint({p.x, p.y});
}

void HorizontalGlassController::OnTriggerEnter2D(platform::Collider2D& other) {
    if (!other.CompareTag(Tags::BALL) || broken || !ball)
        return;
    const platform::Vector2 v = ball->GetVelocity();
    Log::D("glass hit by the ball at velocity (" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")");
    // Upward is positive, so 7 breaks the pane upwards and -7 downwards. Anything from -5 to 5,
    // both ends included, goes on to the solid pane.
    if (v.y > breakUpSpeed) {
        ball->SlowDownBallWithRandom(0.9f);
        Break(true);
        return;
    }
    if (v.y < breakDownSpeed) {
        ball->SlowDownBallWithRandom(0.15f);
        Break(false);
        return;
    }
    // From here the ball can touch the pane, which is what IsControlObjectTriggered tests for.
    SetPaneSolid(true);
    HazardSound::PlayOnce(audioSource.get(), SoundType::WindowHitBounce);
}

void HorizontalGlassController::OnTriggerExit2D(platform::Collider2D& other) {
    if (other.CompareTag(Tags::BALL))
        SetPaneSolid(false);
}

bool HorizontalGlassController::IsControlObjectTriggered(platform::Collider2D* ballCollider, platform::Vector2) {
    // The collider is enabled only after a slow entry, so a ball passing through the trigger at
    // breaking speed does not count as resting.
    return !broken && ballCollider && glassCollider && glassCollider->enabled() &&
           ballCollider->IsTouching(glassCollider.get());
}

void HorizontalGlassController::ExecuteControl(TheBall* resting) {
    if (resting)
        ball = resting;
    if (!rurev || !ball)
        return;
    // Must be up before the move is requested: TouchDown ignores a landing while it is down, and
    // Update uses it to tell this trip from an ordinary walk.
    rurevComing = true;
    const int myTrip = ++*trip;
    // The callback is handed over twice and may be copied; the shared flag lets just one of the
    // copies act.
    auto landed = std::make_shared<bool>(false);
    platform::Ref<HorizontalGlassController> self(this);
    // Held weakly so that a pending callback does not keep the counter alive after the pane is
    // gone.
    std::weak_ptr<int> trips = trip;
    auto touchDown = [self, landed, trips, myTrip] {
        auto t = trips.lock();
        // A landing counts only for the newest trip. If trip 1 is under way and ResetState raises
        // the counter to 2, the late callback still carries 1 and is dropped.
        if (!self || !t || *t != myTrip || *landed)
            return;
        *landed = true;
        self->TouchDown();
    };
    // A golfer who walks onto the pane never lands: his arrival counts as the landing.
    rurev->MoveRurevTo(ball->transform()->position(), touchDown, touchDown, false);
}

void HorizontalGlassController::TouchDown() {
    // If his head has already broken the pane on the way, the ball has been released and the
    // landing has nothing left to do.
    if (broken || !rurevComing)
        return;
    Break(false);
    if (rurev)
        rurev->StartJetPackWithDrop();
    ReleaseBall();
}

void HorizontalGlassController::Update() {
    if (broken || !rurev)
        return;
    // While he is coming for the ball, his position in the zone is left to the landing callback;
    // breaking here would skip the drop and the release.
    if (!rurevComing && InBreakZone(rurev->transform()->position())) {
        Break(false);
        return;
    }
    // The head is tested apart from the position so that a golfer rising from below breaks the
    // pane upwards.
    if (!InBreakZone(rurev->getHeadPosition()))
        return;
    Break(true);
    if (!rurevComing)
        return;
    // His trip ends at the glass, so the flight is stopped and the ball freed now rather than at a
    // landing.
    rurev->StopInFlihgt();
    ReleaseBall();
}

void HorizontalGlassController::Break(bool upwards) {
    // The collider goes off first thing, so nothing is held up by a broken pane.
    SetPaneSolid(false);
    if (skeletonAnimation)
        skeletonAnimation->state().SetAnimation(0, upwards ? breakUpAnimationName : breakDownAnimationName, false);
    broken = true;
    HazardSound::PlayOnce(audioSource.get(), SoundType::WindowShatter);
}

// Keeps the restart point between the two limits. With limits at x = 2 and x = 8, a ball at 9
// takes the whole position of the right limit, its height included, and a ball at 5 stays where it
// is. A limit that is not set does not restrict its side.
Vector3 HorizontalGlassController::ReleasePoint(Vector3 at) const {
    if (rightLimitPosition && at.x > rightLimitPosition->position().x)
        return rightLimitPosition->position();
    if (leftLimitPosition && at.x < leftLimitPosition->position().x)
        return leftLimitPosition->position();
    return at;
}

void HorizontalGlassController::ReleaseBall() {
    // Cleared even when there is no ball, so the trip is over for Update and TouchDown alike.
    rurevComing = false;
    if (!ball)
        return;
    ball->ContinueMotionFrom(ReleasePoint(ball->transform()->position()));
    ControlFinished();
}

void HorizontalGlassController::ResetState() {
    if (skeletonAnimation)
        skeletonAnimation->state().SetAnimation(0, wholeAnimationName, true);
    broken = false;
    SetPaneSolid(false);
    rurevComing = false;
    // Makes any landing callback still pending from before the reset out of date.
    ++*trip;
}

void HorizontalGlassController::Report(nlohmann::json& state) const {
    state["horizontalGlass"][gameObject()->name] = {{"broken", broken}, {"rurevComing", rurevComing}};
}
