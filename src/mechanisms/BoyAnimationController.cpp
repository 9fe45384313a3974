/*
 * Plays the boy's transitions as chains of clips on one animation track and keeps his footsteps in
 * step with them. A transition starts its first clip with Play, which replaces what is running,
 * lines up the rest with Queue, and attaches the caller's callback to the entry that ends the
 * transition. Moves into running start the looping sound, and moves out of it stop the sound.
 * Start must have run before any of this, since it fetches the animation state the clips are set
 * on.
 */
#include "mechanisms/BoyAnimationController.h"

#include "audio/SoundManager.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

using platform::TrackEntry;

void BoyAnimationController::Fields(platform::FieldVisitor& f) {
    f.Field("skeletonAnimation", skeletonAnimation);
    f.Field("crouchToRunAnimationName", crouchToRunAnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("crouchToStandAnimationName", crouchToStandAnimationName, platform::NameKind::Clip,
            "skeletonAnimation");
    f.Field("crouchIdleAnimationName", crouchIdleAnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("standingToCrouchAnimationName", standingToCrouchAnimationName, platform::NameKind::Clip,
            "skeletonAnimation");
    f.Field("runToCrouchAnimationName", runToCrouchAnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("standingLoopAnimationName", standingLoopAnimationName, platform::NameKind::Clip,
            "skeletonAnimation");
    f.Field("runLoopAnimationName", runLoopAnimationName, platform::NameKind::Clip, "skeletonAnimation");
    f.Field("walkBackAnimationName", walkBackAnimationName, platform::NameKind::Clip, "skeletonAnimation");
}

void BoyAnimationController::Start() {
    // Until this is set, Play and Queue return null, so no clip runs and no callback is attached.
    if (skeletonAnimation)
        spineAnimationState = &skeletonAnimation->state();
    // A source that is already there is kept with its settings; otherwise one is added that stays
    // silent until a run begins.
    if (audioSource)
        return;
    audioSource = gameObject()->AddComponent<platform::AudioSource>();
    audioSource->SetPlayOnAwake(false);
    audioSource->SetLoop(true);
}

// The sound would otherwise run on through a reset that put a running boy back
// on his mark.
void BoyAnimationController::ResetState() {
    // The method is declared pure but has this body, so a subclass must override it and call it by
    // its qualified name.
    StopRunningSound();
}

void BoyAnimationController::StartStandingLoop() {
    Play(standingLoopAnimationName, true, 1.0f);
}

void BoyAnimationController::StartCrouchLoop() {
    Play(crouchIdleAnimationName, true, 1.0f);
}

void BoyAnimationController::StandToCrouch(Action transitionFinished) {
    auto down = Play(standingToCrouchAnimationName, false, 1.0f);
    Queue(crouchIdleAnimationName, true, 1.0f);
    // The callback sits on the one-shot clip, not on the idle loop queued after it, whose
    // completion would come round with each pass.
    CallWhenComplete(down, std::move(transitionFinished));
}

void BoyAnimationController::CrouchToRun(Action transitionFinished) {
    auto start = Play(crouchToRunAnimationName, false, CROUCH_TO_RUN_SCALE);
    Queue(runLoopAnimationName, true, RUN_LOOP_SCALE);
    // The sound starts with the transition, not with the run loop that follows it.
    StartRunningSound();
    CallWhenComplete(start, std::move(transitionFinished));
}

void BoyAnimationController::StandToRun(Action transitionFinished) {
    // Passes through the crouch because the run begins from there. At scale 10 a one-second clip
    // takes 0.1 s, so the crouch is barely seen.
    Play(standingToCrouchAnimationName, false, STAND_TO_CROUCH_FAST_SCALE);
    auto start = Queue(crouchToRunAnimationName, false, CROUCH_TO_RUN_SCALE);
    Queue(runLoopAnimationName, true, RUN_LOOP_SCALE);
    StartRunningSound();
    // Fires when the second of the three clips completes, just as the run loop takes over.
    CallWhenComplete(start, std::move(transitionFinished));
}

void BoyAnimationController::RunToStand(Action transitionFinished) {
    Play(runToCrouchAnimationName, false, RUN_TO_CROUCH_SCALE);
    // The callback belongs to this clip, so the caller hears back once the boy is upright, not
    // when he has merely stopped running.
    auto up = Queue(crouchToStandAnimationName, false, CROUCH_TO_STAND_SCALE);
    Queue(standingLoopAnimationName, true, 1.0f);
    StopRunningSound();
    CallWhenComplete(up, std::move(transitionFinished));
}

void BoyAnimationController::RunToCrouch(Action transitionFinished) {
    auto down = Play(runToCrouchAnimationName, false, RUN_TO_CROUCH_SCALE);
    Queue(crouchIdleAnimationName, true, 1.0f);
    StopRunningSound();
    CallWhenComplete(down, std::move(transitionFinished));
}

void BoyAnimationController::CrouchToStand(Action transitionFinished) {
    auto up = Play(crouchToStandAnimationName, false, CROUCH_TO_STAND_SCALE);
    Queue(standingLoopAnimationName, true, 1.0f);
    // Stopping is harmless when no footsteps are playing, so a crouch entered from standing can
    // end here too.
    StopRunningSound();
    CallWhenComplete(up, std::move(transitionFinished));
}

void BoyAnimationController::GoBack(Action transitionFinished) {
    // Walking back leaves the footstep source as it is: it neither starts nor stops the sound.
    auto back = Play(walkBackAnimationName, false, 1.0f);
    Queue(standingLoopAnimationName, true, 1.0f);
    CallWhenComplete(back, std::move(transitionFinished));
}

bool BoyAnimationController::runningSoundPlaying() const {
    return audioSource && audioSource->isPlaying();
}

std::shared_ptr<TrackEntry> BoyAnimationController::Play(const std::string& clip, bool loop, float timeScale) {
    if (!spineAnimationState)
        return nullptr;
    auto entry = spineAnimationState->SetAnimation(0, clip, loop);
    // The speed is set on this entry alone, so clips in the same chain can run at different rates.
    entry->timeScale = timeScale;
    return entry;
}

std::shared_ptr<TrackEntry> BoyAnimationController::Queue(const std::string& clip, bool loop, float timeScale) {
    if (!spineAnimationState)
        return nullptr;
    // The zero delay places the clip behind the last one on the track. Calls must therefore follow
    // the order in which the clips are to be seen.
    auto entry = spineAnimationState->AddAnimation(0, clip, loop, 0.0f);
    entry->timeScale = timeScale;
    return entry;
}

void BoyAnimationController::CallWhenComplete(const std::shared_ptr<TrackEntry>& entry, Action transitionFinished) {
    // Without an entry the callback is dropped, not called at once, so a caller must not count on
    // it when there is no skeleton.
    if (!entry || !transitionFinished)
        return;
    // The callback is moved into the handler and lives with the track entry; this object is passed
    // along as the handler's owner.
    entry->Complete.Add([done = std::move(transitionFinished)](TrackEntry&) { done(); }, this);
}

void BoyAnimationController::StartRunningSound() {
    if (!audioSource)
        return;
    // The clip is fetched at each start of a run, and looping is set again, as a source that was
    // already present may not have it on.
    audioSource->SetClip(SoundManager::GetClip(SoundType::BoyRunning));
    audioSource->SetLoop(true);
    audioSource->Play();
}

void BoyAnimationController::StopRunningSound() {
    if (audioSource)
        audioSource->Stop();
}
