/*
 * Plays the golfer's clips on one animation track and keeps animState in step with them. An action
 * sets its clip through SetClip, queues the clip that follows if there is one, and hands the entry
 * to Wire when something has to happen at a hit, a touch-down or the end. Wire runs the callbacks
 * at once when a clip cannot play, so an action that has a state of its own sets it before calling
 * Wire. LateUpdate counts down to a random fidget in IDLE and PREPARE only; the other states leave
 * both timers alone.
 */
#include "golfer/RurevAnimationController.h"

#include "platform/anim/AnimationState.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/TrackEntry.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"

CF_REGISTER_COMPONENT(RurevAnimationController);

using QuillonStudio::Debug::Log;
using State = RurevAnimationController::RurevAnimationState;

namespace {

// Hooks the callbacks to a clip that plays; one that cannot play (inert
// entry) counts as played at once: its event, then its end.
void Wire(const std::shared_ptr<platform::TrackEntry>& entry,
          const platform::Ref<RurevAnimationController>& owner, std::function<void()> onComplete,
          const char* eventText, std::function<void()> onEvent) {
    // A null entry comes from SetClip when there is no skeleton. The callbacks then run inside
    // this call, before the caller's next statement.
    if (!entry || !entry->valid()) {
        if (onEvent)
            onEvent();
        if (onComplete)
            onComplete();
        return;
    }
    if (onEvent && eventText) {
        // The handler sees each event of the clip, so it compares the text and ignores the others.
        // It keeps its own copy of the text, and the owner reference stops it from calling into a
        // controller that is gone.
        entry->Event.Add([owner, text = std::string(eventText), onEvent](platform::TrackEntry&,
                                                                         const platform::AnimationEvent& e) {
            if (owner && e.stringValue == text)
                onEvent();
        });
    }
    if (onComplete) {
        // The entries passed in here are all set without looping, so the end is reached once per
        // clip.
        entry->Complete.Add([owner, onComplete](platform::TrackEntry&) {
            if (owner)
                onComplete();
        });
    }
}

}  // namespace

void RurevAnimationController::Fields(platform::FieldVisitor& f) {
    f.Field("skeletonAnimation", skeletonAnimation);
    // The last argument names the field whose skeleton the clip name belongs to; it must match the
    // name given to that field above.
    f.Field("idleAnimationName", idleAnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("lookArroundAnimationName", lookArroundAnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("scratchingAnimationName", scratchingAnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("victoryAnimationName", victoryAnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("angryAnimationName", angryAnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("idleToWalkAnimationName", idleToWalkAnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("walkAnimationName", walkAnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("walkToIdleAnimationName", walkToIdleAnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("startFlightAnimationName", startFlightAnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("flightAnimationName", flightAnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("endFlightAnimationName", endFlightAnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("turnAnimationName", turnAnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("turnBackAnimationName", turnBackAnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("happyShotAnimationName", happyShotAnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("stepShotAnimationName", stepShotAnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("strongSwingAnimationName", strongSwingAnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("mediumSwingAnimationName", mediumSwingAnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("chipSwingAnimationName", chipSwingAnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("lowSwingAnimationName", lowSwingAnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("sandSwingAnimationName", sandSwingAnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("putSwingAnimationName", putSwingAnimationName, platform::NameKind::Clip, "skeletonAnimation");
    // Four texts cover all seven constants: LOW_HIT equals MEDIUM_HIT, and PUT_HIT and SAND_HIT
    // equal CHIP_HIT. If one of those gets a text of its own, it has to be added here.
    for (const char* hit : {STRONG_HIT, MEDIUM_HIT, CHIP_HIT, TOUCH_DOWN})
        f.Mention(platform::NameKind::AnimationEvent, hit, "skeletonAnimation");
    f.Field("minTimeForIdleSwitch", minTimeForIdleSwitch);
    f.Field("maxTimeForIdleSwitch", maxTimeForIdleSwitch);
    f.Field("chanceForDancing", chanceForDancing);
    f.Field("chanceForStepping", chanceForStepping);
    f.Field("minTimeForPrepareSwitch", minTimeForPrepareSwitch);
    f.Field("maxTimeForPrepareSwitch", maxTimeForPrepareSwitch);
}

void RurevAnimationController::Start() {
    if (!State())
        Log::E("RurevAnimationController: no SkeletonAnimation on " + gameObject()->name);
    StartIdle();
}

// Looks the skeleton up on first need and keeps it in the field, so later calls skip the search.
// While none is found the result is null and each call searches again.
platform::AnimationState* RurevAnimationController::State() {
    if (!skeletonAnimation)
        skeletonAnimation = gameObject()->GetComponentInChildren<platform::SkeletonAnimation>(true);
    return skeletonAnimation ? &skeletonAnimation->state() : nullptr;
}

// Returns null without a skeleton, which Wire takes as a clip that has already ended.
std::shared_ptr<platform::TrackEntry> RurevAnimationController::SetClip(const std::string& clip, bool loop) {
    platform::AnimationState* state = State();
    if (!state)
        return nullptr;
    // Whatever replaces the walk's start also ends its faster pace.
    state->timeScale = 1.0f;
    return state->SetAnimation(0, clip, loop);
}

// Adds the clip behind what is already on track 0, so it must come after SetClip, which replaces
// the track's content. The delay of 0 ties its start to the end of the clip before it, not to a
// set time.
void RurevAnimationController::Queue(const std::string& clip, bool loop) {
    if (platform::AnimationState* state = State())
        state->AddAnimation(0, clip, loop, 0.0f);
}

void RurevAnimationController::NewIdleTimer() {
    timeIdle = platform::Random::Range(minTimeForIdleSwitch, maxTimeForIdleSwitch);
}

void RurevAnimationController::NewPrepareTimer() {
    timePrepare = platform::Random::Range(minTimeForPrepareSwitch, maxTimeForPrepareSwitch);
}

// Draws a new wait each time, so a fidget cannot follow at once on the end of a walk, a landing or
// another fidget. With the default range the next draw comes 12 to 20 seconds later.
void RurevAnimationController::BackToIdle() {
    animState = State::IDLE;
    NewIdleTimer();
}

void RurevAnimationController::StartIdle() {
    SetClip(idleAnimationName, true);
    BackToIdle();
}

void RurevAnimationController::PrepareForShot() {
    std::shared_ptr<platform::TrackEntry> entry = SetClip(turnAnimationName, false);
    // This speeds up the turn alone, while the state's timeScale would also speed up whatever
    // plays next. At 1.5 a turn of 1.5 seconds takes 1 second.
    if (entry)
        entry->timeScale = TURN_TIME_SCALE;
    animState = State::PREPARE;
    NewPrepareTimer();
}

void RurevAnimationController::ExecuteSwing(const std::string& clip, const char* hitText, Callback onHit) {
    std::shared_ptr<platform::TrackEntry> entry = SetClip(clip, false);
    // Must be set before Wire: if the clip cannot play, the hit, the turn back and its end all run
    // inside that call, and the end tests for SWING.
    animState = State::SWING;
    // The end of the swing starts the turn back by itself. The caller's only callback is the hit;
    // it learns of the end through backToIdleFromShot.
    Wire(
        entry, platform::Ref<RurevAnimationController>(this), [this] { ShotFinished(nullptr); }, hitText,
        std::move(onHit));
}

void RurevAnimationController::ExecuteStrongShot(Callback onHit) {
    ExecuteSwing(strongSwingAnimationName, STRONG_HIT, std::move(onHit));
}
void RurevAnimationController::ExecuteMediumShot(Callback onHit) {
    ExecuteSwing(mediumSwingAnimationName, MEDIUM_HIT, std::move(onHit));
}
void RurevAnimationController::ExecuteChipShot(Callback onHit) {
    ExecuteSwing(chipSwingAnimationName, CHIP_HIT, std::move(onHit));
}
void RurevAnimationController::ExecutePutShot(Callback onHit) {
    ExecuteSwing(putSwingAnimationName, PUT_HIT, std::move(onHit));
}
void RurevAnimationController::ExecuteSandShot(Callback onHit) {
    ExecuteSwing(sandSwingAnimationName, SAND_HIT, std::move(onHit));
}
void RurevAnimationController::ExecuteLowSwingShot(Callback onHit) {
    ExecuteSwing(lowSwingAnimationName, LOW_HIT, std::move(onHit));
}

// Leaves animState at SWING during the turn back, so no fidget can cut it short.
void RurevAnimationController::ShotFinished(Callback shotFinished) {
    std::shared_ptr<platform::TrackEntry> entry = SetClip(turnBackAnimationName, false);
    Queue(idleAnimationName, true);
    Wire(entry, platform::Ref<RurevAnimationController>(this),
         [this, shotFinished] {
             backToIdleFromShot.Invoke();
             if (shotFinished)
                 shotFinished();
             // The event or the callback above may already have started a walk or a flight. The
             // state is then no longer SWING, and going back to idle here would overwrite it.
             if (animState == State::SWING)
                 BackToIdle();
         },
         nullptr, {});
}

void RurevAnimationController::ShotCancel(Callback shotFinished) {
    std::shared_ptr<platform::TrackEntry> entry = SetClip(turnBackAnimationName, false);
    Queue(idleAnimationName, true);
    // Leaves PREPARE, so the stance timer cannot replace the turn back with a fidget.
    animState = State::TRANSISION;
    Wire(entry, platform::Ref<RurevAnimationController>(this),
         [this, shotFinished] {
             onShotCancel.Invoke();
             if (shotFinished)
                 shotFinished();
             BackToIdle();
         },
         nullptr, {});
}

void RurevAnimationController::StartWalking(Callback animationLoopStart) {
    Log::D("StartWalking ");
    std::shared_ptr<platform::TrackEntry> entry = SetClip(idleToWalkAnimationName, false);
    // Has to follow SetClip, which puts the scale back to 1. It acts on the whole skeleton, so it
    // must be undone when the walk loop begins; if another clip cuts in earlier, SetClip undoes
    // it.
    if (platform::AnimationState* state = State())
        state->timeScale = START_WALK_TIME_SCALE;
    Queue(walkAnimationName, true);
    animState = State::WALKING;
    Wire(entry, platform::Ref<RurevAnimationController>(this),
         [this, animationLoopStart] {
             if (platform::AnimationState* state = State())
                 state->timeScale = 1.0f;
             if (animationLoopStart)
                 animationLoopStart();
         },
         nullptr, {});
}

// animState stays WALKING until the clip has ended, which keeps the idle timer still while he
// slows down.
void RurevAnimationController::StopWalking(Callback callback) {
    std::shared_ptr<platform::TrackEntry> entry = SetClip(walkToIdleAnimationName, false);
    Queue(idleAnimationName, true);
    Wire(entry, platform::Ref<RurevAnimationController>(this),
         [this, callback] {
             if (callback)
                 callback();
             BackToIdle();
         },
         nullptr, {});
}

void RurevAnimationController::StartFlight() {
    // Starting again would throw him back from the flight loop to the take-off clip. A caller that
    // wants the take-off replayed sets animState to something else first, as the golfer controller
    // does with FLIGHT_IDLE.
    if (animState == State::FLIGHT)
        return;
    SetClip(startFlightAnimationName, false);
    Queue(flightAnimationName, true);
    animState = State::FLIGHT;
}

// If the landing clip cannot play, touchDown still runs before animationEnd, both inside this
// call.
void RurevAnimationController::StopFlight(Callback animationEnd, Callback touchDown) {
    std::shared_ptr<platform::TrackEntry> entry = SetClip(endFlightAnimationName, false);
    Queue(idleAnimationName, true);
    Wire(
        entry, platform::Ref<RurevAnimationController>(this),
        [this, animationEnd] {
            if (animationEnd)
                animationEnd();
            BackToIdle();
        },
        TOUCH_DOWN, std::move(touchDown));
}

void RurevAnimationController::SetAngryAnim(Callback moveCallback) {
    std::shared_ptr<platform::TrackEntry> entry = SetClip(angryAnimationName, false);
    // EXTRAIDLE keeps the fidget timers from cutting the clip short. No idle is queued and the
    // state is not changed at the end, so what follows is up to the callback or a later call.
    animState = State::EXTRAIDLE;
    Wire(entry, platform::Ref<RurevAnimationController>(this), std::move(moveCallback), nullptr, {});
}

void RurevAnimationController::SetHappyAnim(Callback animCallback) {
    std::shared_ptr<platform::TrackEntry> entry = SetClip(victoryAnimationName, false);
    animState = State::EXTRAIDLE;
    Wire(entry, platform::Ref<RurevAnimationController>(this), std::move(animCallback), nullptr, {});
}

// ---- fidgets ----

RurevAnimationController::Fidget RurevAnimationController::ChooseIdleFidget(float r) {
    // The draw is cut into bands: below 0.05 he scratches, between 0.05 and 0.20 he looks around,
    // above that nothing happens. A draw of 0.12 gives LookAround. A draw of exactly 0.05 falls in
    // neither band and gives None.
    if (r < chanceForBalls)
        return Fidget::Scratching;
    if (r > chanceForBalls && r < chanceForBalls + chanceForLookAround)
        return Fidget::LookAround;
    return Fidget::None;
}

RurevAnimationController::Fidget RurevAnimationController::ChooseStanceFidget(float r) const {
    // Same bands, with the scene's chances. By default a draw of 0.07 gives HappyShot, 0.25 gives
    // StepShot and 0.5 gives None.
    if (r < chanceForDancing)
        return Fidget::HappyShot;
    if (r > chanceForDancing && r < chanceForDancing + chanceForStepping)
        return Fidget::StepShot;
    return Fidget::None;
}

void RurevAnimationController::LateUpdate() {
    const float dt = platform::Time::deltaTime();
    if (animState == State::IDLE)
        UpdateIdleFidget(dt);
    else if (animState == State::PREPARE)
        UpdateStanceFidget(dt);
}

void RurevAnimationController::UpdateIdleFidget(float dt) {
    timeIdle -= dt;
    if (timeIdle >= 0.0f)
        return;
    switch (ChooseIdleFidget(platform::Random::value())) {
        case Fidget::Scratching:
            PlayIdleFidget(scratchingAnimationName);
            break;
        case Fidget::LookAround:
            PlayIdleFidget(lookArroundAnimationName);
            break;
        default:
            // No fidget this time: without a new wait the timer would stay below zero and draw
            // again every frame.
            NewIdleTimer();
            break;
    }
}

void RurevAnimationController::UpdateStanceFidget(float dt) {
    timePrepare -= dt;
    if (timePrepare >= 0.0f)
        return;
    switch (ChooseStanceFidget(platform::Random::value())) {
        case Fidget::HappyShot:
            PlayStanceFidget(happyShotAnimationName);
            break;
        case Fidget::StepShot:
            PlayStanceFidget(stepShotAnimationName);
            break;
        default:
            NewPrepareTimer();
            break;
    }
}

void RurevAnimationController::PlayIdleFidget(const std::string& clip) {
    // Set ahead of Wire, whose callback may run at once and must have the last word with IDLE.
    animState = State::EXTRAIDLE;
    std::shared_ptr<platform::TrackEntry> entry = SetClip(clip, false);
    Queue(idleAnimationName, true);
    Wire(entry, platform::Ref<RurevAnimationController>(this), [this] { BackToIdle(); }, nullptr, {});
}

void RurevAnimationController::PlayStanceFidget(const std::string& clip) {
    animState = State::EXTRAPERPARE;
    std::shared_ptr<platform::TrackEntry> entry = SetClip(clip, false);
    // Nothing is queued, because the idle loop would take him out of the stance. At the end only
    // the state and the timer go back to PREPARE, and no new turn is played.
    Wire(entry, platform::Ref<RurevAnimationController>(this),
         [this] {
             animState = State::PREPARE;
             NewPrepareTimer();
         },
         nullptr, {});
}
