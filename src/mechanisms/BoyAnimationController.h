#pragma once

#include <functional>
#include <memory>
#include <string>

#include "hole/common/ResetableGameObject.h"
#include "platform/engine/Ref.h"

namespace platform {
class AnimationState;
class AudioSource;
class SkeletonAnimation;
class TrackEntry;
}  // namespace platform

// The boy's small set of moves between standing, crouching and running, all on
// track 0 of his rig. Each transition calls its `transitionFinished` (which may
// be empty) when its named clip completes; a transition cut short by another
// one never calls back. Running plays the footsteps on a looping source of his
// own, and stopping or resetting stops them.
class BoyAnimationController : public ResetableGameObject {
public:
    using Action = std::function<void()>;

    // Per-clip speeds: the transitions are authored slow.
    static constexpr float CROUCH_TO_RUN_SCALE = 5.0f;
    static constexpr float RUN_LOOP_SCALE = 1.5f;
    static constexpr float STAND_TO_CROUCH_FAST_SCALE = 10.0f;
    static constexpr float RUN_TO_CROUCH_SCALE = 2.0f;
    static constexpr float CROUCH_TO_STAND_SCALE = 10.0f;

    platform::Ref<platform::SkeletonAnimation> skeletonAnimation;
    std::string crouchToRunAnimationName = "crouch_to_run";
    std::string crouchToStandAnimationName = "crouch_to_stand";
    std::string crouchIdleAnimationName = "crouch_idle";
    std::string standingToCrouchAnimationName = "standing_to_crouch";
    std::string runToCrouchAnimationName = "run_to_crouch";
    std::string standingLoopAnimationName = "standing_loop";
    std::string runLoopAnimationName = "run_loop";
    std::string walkBackAnimationName = "walk_back";

    void Fields(platform::FieldVisitor& f) override;
    // Subclasses call this first: it stops the running sound.
    void ResetState() override = 0;
    // Takes the animation state and adds the running source; subclasses extend it.
    void Start() override;

    void StartStandingLoop();
    void StartCrouchLoop();
    void StandToCrouch(Action transitionFinished);
    void CrouchToRun(Action transitionFinished);
    void StandToRun(Action transitionFinished);
    void RunToStand(Action transitionFinished);
    void RunToCrouch(Action transitionFinished);
    void CrouchToStand(Action transitionFinished);
    void GoBack(Action transitionFinished);

    bool runningSoundPlaying() const;

protected:
    platform::AnimationState* spineAnimationState = nullptr;
    platform::Ref<platform::AudioSource> audioSource;

private:
    std::shared_ptr<platform::TrackEntry> Play(const std::string& clip, bool loop, float timeScale);
    std::shared_ptr<platform::TrackEntry> Queue(const std::string& clip, bool loop, float timeScale);
    void CallWhenComplete(const std::shared_ptr<platform::TrackEntry>& entry, Action transitionFinished);
    void StartRunningSound();
    void StopRunningSound();
};
