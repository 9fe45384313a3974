/*
 * Turns one finger's drag into a golf shot through a small state machine. A long enough press arms
 * the shot, dragging out of a dead zone around the starting point aims it, and lifting the finger
 * there strikes. Coming back into the dead zone, or losing the finger, cancels. Each state change
 * goes through switchInputStateTo, which also updates the menu button and a counter that late
 * callbacks use to see whether they are outdated. The player, guide and camera may each be null.
 */
#include "input/BaseInput.h"

#include <array>

#include "input/CameraTarget.h"
#include "input/GuideTarget.h"
#include "input/ShotTarget.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/render/Screen.h"
#include "ui/InGameGui.h"

using platform::Vector2;
using QuillonStudio::Debug::Log;

namespace com::quillonstudio::input {

namespace {

float ScreenDpi() {
    float dpi = platform::Screen::dpi();
    return dpi > 0.0f ? dpi : BaseInput::DEFAULT_DPI;
}

// The menu button may be used while no shot is armed and gestures are on.
bool MenuButtonUsable(BaseInput::State s) {
    return s == BaseInput::State::FREE || s == BaseInput::State::DECIDING ||
           s == BaseInput::State::TWO_FINGERS || s == BaseInput::State::CAMERA_ONE_FINGER;
}

}  // namespace

BaseInput::BaseInput(CameraTarget* camController_, ShotTarget* player_, GuideTarget* guide_)
    : FirstFingerThreshold(ScreenDpi() * 0.15f),
      CancelDistance(ScreenDpi() * 0.3f),
      maxDeltaDistance(static_cast<float>(platform::Screen::height()) * 0.3f),
      camController(camController_),
      player(player_),
      guide(guide_) {}

BaseInput::~BaseInput() = default;

// The result points from the finger back to the start, so the player pulls away from the target.
// With a dead zone of 60 and a maxDeltaDistance of 300, a drag of 160 pixels gives a third of
// FULL_POWER. Longer drags are not capped here.
Vector2 BaseInput::CalculateDeltaVector(Vector2 currentPosition, Vector2 initialPosition) const {
    Vector2 v = initialPosition - currentPosition;
    float length = v.magnitude();
    // Inside the dead zone the shortening would turn the vector round.
    if (length <= CancelDistance || maxDeltaDistance <= 0.0f)
        return {};
    v = v * (1.0f - CancelDistance / length);
    return v * (FULL_POWER / maxDeltaDistance);
}

void BaseInput::switchInputStateTo(State newState) {
    inputState = newState;
    // Counts switches to the same state too, so two separate BLOCKED periods can be told apart.
    ++stateChanges_;
    if (InGameGui* gui = InGameGui::instance.get())
        gui->SetOpenMenuButtonActive(MenuButtonUsable(newState));
}

void BaseInput::EnableHUD(bool enabled) {
    switchInputStateTo(enabled ? State::FREE : State::BLOCKED);
}

void BaseInput::EnableShotInput(bool enable) {
    enableSingleFingerInput = enable;
}

void BaseInput::DisableInput() {
    switchInputStateTo(State::BLOCKED);
}

void BaseInput::EnableInput() {
    if (guide)
        guide->ShouldLoadGuide();
    switchInputStateTo(State::FREE);
}

float BaseInput::Now() const {
    return platform::Time::time();
}

float BaseInput::DistanceFromStart(const Pointer& p) const {
    return Vector2::Distance(p.position, firstFingerInitialPosition);
}

bool BaseInput::TryArmShot() {
    if (!enableSingleFingerInput || !(Now() - touchStartedTime > SHOT_LOCK_TIME))
        return false;
    if (guide) {
        guide->CompletePressDown();
        // A blocked shot still returns true although nothing was armed and the state is unchanged.
        if (guide->isShotBlocked())
            return true;
    }
    turnBackTime = 0.0f;
    switchInputStateTo(State::FRONTAL_READY_TO_CANCEL);
    ShotTouchDown();
    // The camera may run the callback later, so it checks that this object still exists before
    // touching any member.
    std::weak_ptr<int> alive = alive_;
    auto playerVisible = [this, alive] {
        if (!alive.expired() && player)
            player->StartShotProcessInput();
    };
    if (camController) {
        camController->ShowBallForShot(playerVisible);
    } else {
        playerVisible();
    }
    return true;
}

void BaseInput::HandleFrontalReadyToCancel(const Pointer& p, float dt) {
    ShotTouchMoved({});
    if (!p.exists || p.ended) {
        CancelShotAndWait();
        return;
    }
    if (DistanceFromStart(p) > CancelDistance) {
        switchInputStateTo(State::ONE_FINGER);
        return;
    }
    // Zero means no countdown is running: a newly armed shot may rest in the dead zone
    // indefinitely. Only HandleOneFinger starts the countdown, when the finger comes back.
    if (turnBackTime == 0.0f)
        return;
    turnBackTime -= dt;
    if (turnBackTime > 0.0f)
        return;
    // The finger is still down, so the shot is withdrawn without a callback, and READY_TO_CANCEL
    // lets a new drag start it again.
    ShotCancel({});
    switchInputStateTo(State::READY_TO_CANCEL);
    turnBackTime = 0.0f;
}

void BaseInput::HandleReadyToCancel(const Pointer& p) {
    ShotTouchMoved({});
    if (!p.exists || p.ended) {
        GuideCancelTouch();
        switchInputStateTo(State::FREE);
        return;
    }
    if (DistanceFromStart(p) <= CancelDistance)
        return;
    ShotTouchDown();
    if (player)
        player->StartShotProcessInput();
    switchInputStateTo(State::ONE_FINGER);
}

void BaseInput::HandleOneFinger(const Pointer& p) {
    if (!p.exists) {
        CancelShotAndWait();
        return;
    }
    if (DistanceFromStart(p) < CancelDistance) {
        if (p.ended) {
            CancelShotAndWait();
            return;
        }
        turnBackTime = TURN_BACK_TIME;
        switchInputStateTo(State::FRONTAL_READY_TO_CANCEL);
        return;
    }
    Vector2 delta = CalculateDeltaVector(p.position, firstFingerInitialPosition);
    if (!p.ended) {
        ShotTouchMoved(delta);
        return;
    }
    // A strike blocks further input; a release that the player object does not accept as a strike
    // frees it at once.
    bool struck = ShotTouchUp(delta);
    switchInputStateTo(struck ? State::BLOCKED : State::FREE);
}

void BaseInput::CancelShotAndWait() {
    // Blocking has to come first: FreeWhenTurnedBack records the counter of this BLOCKED period,
    // and without a player ShotCancel runs the callback immediately.
    switchInputStateTo(State::BLOCKED);
    GuideCancelTouch();
    ShotCancel(FreeWhenTurnedBack());
}

std::function<void()> BaseInput::FreeWhenTurnedBack() {
    std::weak_ptr<int> alive = alive_;
    uint64_t blockedAt = stateChanges_;
    return [this, alive, blockedAt] {
        if (alive.expired())
            return;
        // If input was blocked at count 7 and has since been freed and blocked again at 9, the old
        // callback finds a different count and leaves the new block in place.
        if (inputState != State::BLOCKED || stateChanges_ != blockedAt) {
            Log::W(std::string("BaseInput: turn-back finished after the input moved on to ") +
                   platform::EnumName(inputState));
            return;
        }
        switchInputStateTo(State::FREE);
    };
}

void BaseInput::ShotTouchDown() {
    if (player)
        player->OnTouchDown();
}

void BaseInput::ShotTouchMoved(Vector2 delta) {
    if (player)
        player->OnTouchMoved(delta);
}

void BaseInput::ShotCancel(std::function<void()> finished) {
    if (player) {
        player->OnTouchCancel(std::move(finished));
        return;
    }
    // Nobody to turn back: the turn-back is over at once.
    if (finished)
        finished();
}

bool BaseInput::ShotTouchUp(Vector2 delta) {
    // Without a player this is false, so the caller returns to FREE rather than staying blocked.
    return player && player->OnTouchUp(delta);
}

void BaseInput::GuideCancelTouch() {
    if (guide)
        guide->CancelTouch();
}

}  // namespace com::quillonstudio::input
