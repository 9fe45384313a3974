/*
 * Eats a resting ball whose centre lies in the eating area. ExecuteHazard plays the eating clip
 * with the idle loop queued behind it; the clip's bite event, or its end if no bite came, starts
 * Swallow, which hides the ball, waits, shows it again and reports completion. `bitten_` keeps a
 * meal from being swallowed twice, and `eating_` spans the meal from ExecuteHazard to the end of
 * the wait.
 */
#include "hazards/KravaHazard.h"

#include "hazards/HazardSound.h"
#include "hole/common/TheBall.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"

CF_REGISTER_COMPONENT(KravaHazard);

using QuillonStudio::Debug::Log;

void KravaHazard::Fields(platform::FieldVisitor& f) {
    f.Field("skeletonAnimation", skeletonAnimation);
    f.Field("idleAnimationName", idleAnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("eatBallAnimationName", eatBallAnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("eatBallArea", eatBallArea);
    f.MentionInClip(BITE_EVENT, "eatBallAnimationName", "skeletonAnimation");
}

void KravaHazard::Start() {
    if (skeletonAnimation)
        skeletonAnimation->state().SetAnimation(0, idleAnimationName, true);
    audioSource = HazardSound::AddSource(gameObject());
}

bool KravaHazard::IsHazardTriggered(platform::Collider2D*, platform::Vector2 ballPosition) {
    return eatBallArea && eatBallArea->OverlapPoint(ballPosition);
}

void KravaHazard::ExecuteHazard(RurevController*, TheBall* ball) {
    ball_ = ball;
    // Both flags must be set before any path below reaches OnEatComplete, which does nothing
    // unless `eating_` is true and `bitten_` is false.
    eating_ = true;
    bitten_ = false;
    // Without a skeleton no clip event can come, so the meal goes straight to the path for a
    // missing bite.
    if (!skeletonAnimation) {
        OnEatComplete();
        return;
    }
    auto& anim = skeletonAnimation->state();
    auto entry = anim.SetAnimation(0, eatBallAnimationName, false);
    anim.AddAnimation(0, idleAnimationName, true, 0.0f);
    entry->Event.Add([this](platform::TrackEntry&, const platform::AnimationEvent& e) { OnEatEvent(e); }, this);
    entry->Complete.Add([this](platform::TrackEntry&) { OnEatComplete(); }, this);
    // An entry that is not valid is completed by hand so that the hole still gets its report.
    // Should Complete fire as well, the second call stops at `bitten_`.
    if (!entry->valid())
        OnEatComplete();
}

void KravaHazard::OnEatEvent(const platform::AnimationEvent& e) {
    // Other events of the clip pass by here, and a repeated bite is ignored.
    if (bitten_ || e.stringValue != BITE_EVENT)
        return;
    bitten_ = true;
    StartCoroutine(Swallow());
}

// A clip without the bite would keep the hole waiting for ever: the cow
// swallows at the clip's end instead, and says so.
void KravaHazard::OnEatComplete() {
    // The clip's end also arrives here after a normal bite and must not start a second Swallow.
    if (bitten_ || !eating_)
        return;
    Log::E(gameObject()->name + ": the eating clip '" + eatBallAnimationName + "' has no \"Njam\" event");
    bitten_ = true;
    StartCoroutine(Swallow());
}

platform::Routine KravaHazard::Swallow() {
    if (ball_)
        ball_->HideBall();
    HazardSound::PlayOnce(audioSource.get(), SoundType::CowEatsBall);
    co_await platform::WaitForSeconds(SWALLOW_TIME);
    if (ball_)
        ball_->ShowBall();
    // Cleared before the report, so the hole's callback already sees the meal as over.
    eating_ = false;
    HazardFinished();
}

void KravaHazard::Report(nlohmann::json& state) const {
    const auto at = transform()->position();
    state["creatures"][gameObject()->name] = {{"state", eating_ ? "eating" : "idle"},
                                              {"position", {at.x, at.y}},
                                              {"active", gameObject()->activeInHierarchy()}};
}
