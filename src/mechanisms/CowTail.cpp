/*
 * Plays a looping idle animation until ExecuteControl arms shouldHitBall, then swings the tail and
 * hits the ball. The work runs through animation callbacks: OnComplete replaces the idle with the
 * hit when the loop ends, and OnHitEvent strikes the ball and calls ControlFinished. This chain
 * needs the Complete listener that Start adds and OnDestroy removes.
 */
#include "mechanisms/CowTail.h"

#include "hole/common/TheBall.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "services/AchievementManager.h"

CF_REGISTER_COMPONENT(CowTail);

void CowTail::Fields(platform::FieldVisitor& f) {
    f.Field("skeletonAnimation", skeletonAnimation);
    f.Field("idleAnimationName", idleAnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("tailHitAnimationName", tailHitAnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("tailHitArea", tailHitArea);
    f.Field("startBallHitPosition", startBallHitPosition);
    f.MentionInClip(hitEvent, "tailHitAnimationName", "skeletonAnimation");
}

void CowTail::Start() {
    ball = platform::FindObjectOfType<TheBall>();
    if (!skeletonAnimation)
        return;
    skeletonAnimation->state().SetAnimation(0, idleAnimationName, true);
    skeletonAnimation->state().Complete.Add(this, &CowTail::OnComplete);
    listening = true;
}

void CowTail::OnDestroy() {
    if (listening && skeletonAnimation)
        skeletonAnimation->state().Complete.RemoveOwner(this);
    listening = false;
}

void CowTail::Idle() {
    if (!skeletonAnimation)
        return;
    skeletonAnimation->state().SetAnimation(0, idleAnimationName, true);
}

bool CowTail::IsControlObjectTriggered(platform::Collider2D*, platform::Vector2 ballPosition) {
    return tailHitArea && tailHitArea->OverlapPoint(ballPosition);
}

void CowTail::ExecuteControl(TheBall* resting) {
    if (resting)
        ball = resting;
    if (!skeletonAnimation)
        return;
    // Changes the pace of the loop still playing rather than cutting it off; the swing waits for
    // OnComplete at its end.
    if (auto current = skeletonAnimation->state().GetCurrent(0))
        current->timeScale = hurryTimeScale;
    shouldHitBall = true;
    if (AchievementManager::instance)
        AchievementManager::instance->SendAchievement(AchievementManager::AchievementID::CowsBack);
}

void CowTail::OnComplete(platform::TrackEntry&) {
    if (!shouldHitBall || !skeletonAnimation)
        return;
    // Cleared first, because Complete also fires for the swing and for later idle loops, and each
    // of them would start another hit.
    shouldHitBall = false;
    auto& state = skeletonAnimation->state();
    auto hit = state.SetAnimation(0, tailHitAnimationName, false);
    hit->timeScale = hitTimeScale;
    // The hit plays once, so the idle queued behind it brings the tail back to its loop.
    state.AddAnimation(0, idleAnimationName, true, 0.0f);
    // Added to this entry alone, so events from the idle loops don't reach OnHitEvent.
    hit->Event.Add(this, &CowTail::OnHitEvent);
}

void CowTail::OnHitEvent(platform::TrackEntry& entry, const platform::AnimationEvent& e) {
    if (e.stringValue != hitEvent)
        return;
    // Ends the hitTimeScale pace at the moment of the strike; the rest of the swing plays at
    // normal speed.
    entry.timeScale = 1.0f;
    if (ball && startBallHitPosition) {
        const platform::Vector3 at = startBallHitPosition->position();
        ball->HitBallRandom({at.x, at.y});
    }
    // Called after the hit, so the ball has been struck when the callback runs, and also when
    // there is no ball or position, so that the control still ends.
    ControlFinished();
}

void CowTail::ResetState() {
    // Drops a pending hit; otherwise the restarted idle would swing the tail at the end of its
    // first loop.
    shouldHitBall = false;
    Idle();
}

void CowTail::Report(nlohmann::json& state) const {
    state["cows"][gameObject()->name] = {{"shouldHitBall", shouldHitBall}};
}
