/*
 * Runs the golfer's turn as a state machine over rurevState: touches aim and release a shot, the
 * swing's hit event sends the ball off, and moves bring him to a new place on foot or by flight.
 * OnTouchDown, StartShotProcessInput, OnTouchMoved and OnTouchUp belong in that order, since the
 * later ones check the state. A move asked for while he is busy is parked, and
 * onBackToIdleFromShot starts it. Walks and flights both end in RurevFinishedMoving, which runs
 * the caller's callback. Animation, sound, shadow and GUI are optional; without animation the
 * callbacks run at once.
 */
#include "golfer/RurevController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "flight/FlyingController.h"
#include "golfer/RurevAnimationController.h"
#include "golfer/RurevSoundController.h"
#include "golfer/ShadowController.h"
#include "golfer/TurnLeftColliders.h"
#include "golfer/WalkingZones.h"
#include "hole/common/TheBall.h"
#include "hole/common/Utils.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/TrackEntry.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"
#include "ui/InGameGui.h"

CF_REGISTER_COMPONENT(RurevController);

using platform::Vector2;
using platform::Vector3;
using QuillonStudio::Debug::Log;
using States = RurevController::RurevStates;

void RurevController::Fields(platform::FieldVisitor& f) {
    f.Field("FlightDistance", FlightDistance);
    f.Field("SAND_FORCE_RATIO", SAND_FORCE_RATIO);
    f.Field("ball", ball);
    f.Field("headPosition", headPosition);
    f.Field("animationController", animationController);
    f.Field("soundController", soundController);
    f.Field("ballDebugText", ballDebugText);
}

// ---- lifetime ----

void RurevController::Start() {
    if (animationController) {
        // Added with this object as owner, so that OnDestroy can take both handlers out again
        // through RemoveOwner.
        animationController->backToIdleFromShot.Add(this, &RurevController::onBackToIdleFromShot);
        animationController->onShotCancel.Add(this, &RurevController::onShotCancel);
    }
    turnLeftCollider = platform::FindObjectOfType<TurnLeftColliders>();
    walkingZones = platform::FindObjectOfType<WalkingZones>();
    shadowController = gameObject()->GetComponentInChildren<ShadowController>(true);
    inGameGui = InGameGui::instance;
    flyingController = GetComponent<FlyingController>();
    if (ballDebugText)
        ballDebugText->gameObject()->SetActive(false);
    // Needs turnLeftCollider, so it comes after the lookups.
    SetZuckosOrientation();
}

void RurevController::OnDestroy() {
    if (!animationController)
        return;
    animationController->backToIdleFromShot.RemoveOwner(this);
    animationController->onShotCancel.RemoveOwner(this);
}

void RurevController::Update() {
    if (platform::Input::GetKeyDown(platform::KeyCode::Space))
        Log::D(std::string("CURRENT STATE ") + platform::EnumName(rurevState));
    if (rurevState != States::SHOT_IN_PROGRESS)
        return;
    // While a shot is aimed, alpha swings back and forth between 0 and 1, and
    // CalculateCurrentShotVector turns it into the wobble of the aim.
    alpha += platform::Time::deltaTime() * direction;
    // The sign of direction is tested along with the limit because alpha may overshoot. At 1.02 it
    // turns round once; if it is still above 1 in the next frame, direction is already negative
    // and does not flip back.
    if (direction > 0.0f && alpha >= 1.0f)
        direction = -direction;
    else if (direction < 0.0f && alpha <= 0.0f)
        direction = -direction;
}

void RurevController::Report(nlohmann::json& state) const {
    const Vector3 p = transform()->position();
    nlohmann::json golfer;
    golfer["rurevState"] = platform::EnumName(rurevState);
    golfer["position"] = {p.x, p.y};
    golfer["facing"] = facingRight() ? "right" : "left";
    if (animationController) {
        const auto s = animationController->animState;
        golfer["animState"] = platform::EnumName(s);
        // Reads the field without searching, so the clip is left out until the animation
        // controller has a skeleton.
        if (animationController->skeletonAnimation) {
            auto entry = animationController->skeletonAnimation->state().GetCurrent(0);
            golfer["clip"] = entry ? entry->animationName() : "";
        }
    }
    // Left out until a first shot has been taken. The power is a share of MAX_MAGNITUDE, also for
    // a shot from sand.
    if (lastShot.taken)
        golfer["lastShot"] = {{"angle", lastShot.angle},
                              {"power", lastShot.power},
                              {"swing", platform::EnumName(lastShot.swing)}};
    state["golfer"] = golfer;
}

// ---- small queries ----

Vector3 RurevController::getPosition() {
    return transform()->position();
}

Vector3 RurevController::getHeadPosition() const {
    return headPosition ? headPosition->position() : transform()->position();
}

bool RurevController::facingRight() const {
    // He is mirrored through a negative x scale, so its sign is the direction he faces.
    return transform()->localScale().x >= 0.0f;
}

float RurevController::GetCurrentMaxMagnitude() const {
    // In sand the longest pull that counts is shorter. Without a ball the full limit holds.
    if (ball && ball->GetSurface() == SurfaceType::Sand)
        return SAND_FORCE_RATIO * MAX_MAGNITUDE;
    return MAX_MAGNITUDE;
}

// In double, rounded once: in float, atan2 times 57.29578 can never give 30
// or 60 exactly (neighbouring results jump over them), so a shot aimed at a
// swing's limit would always fall just short of it.
float RurevController::ShotAngle(Vector2 v) {
    // Degrees, counted from the right: (1, 0) gives 0, (1, 1) gives 45 and (-1, 0) gives 180. Shot
    // vectors have no negative y, so their angles stay between 0 and 180.
    return static_cast<float>(std::atan2(static_cast<double>(v.y), static_cast<double>(v.x)) *
                              (180.0 / 3.14159265358979323846));
}

RurevController::Swing RurevController::ChooseSwing(float m, float a, bool sand) {
    // Symmetric about the vertical, so shots to the left are judged like shots to the right. With
    // a limit of 30, an angle of 150 is steep and 160 is not; the limits themselves count as
    // steep.
    const bool steep = a >= lowSwingAngle && a <= 180.0f - lowSwingAngle;
    if (sand)
        return Swing::Sand;
    // Sand has been dealt with, whatever the power. From here the tests run from strong to weak,
    // so the three limits must descend. A power exactly on a limit falls to the weaker group, and
    // the angle matters only in the two middle groups.
    if (m > STRONG_SHOT_POWER)
        return Swing::Strong;
    if (m > MEDIUM_SHOT_POWER)
        return steep ? Swing::Medium : Swing::Low;
    if (m > CHIP_SHOT_POWER)
        return steep ? Swing::Chip : Swing::Low;
    return Swing::Put;
}

bool RurevController::ShouldWalkTo(Vector3 position) const {
    if (!walkingZones)
        return false;
    const Vector3 here = transform()->position();
    // Walking needs both ends in one zone; otherwise, or without any zones, the move becomes a
    // flight.
    if (!walkingZones->AreInSameZone(here, position))
        return false;
    // Only the horizontal distance counts, and a distance of exactly FlightDistance is flown.
    return std::fabs(here.x - position.x) < FlightDistance;
}

// ---- orientation ----

void RurevController::SetZuckosOrientation() {
    // The resting direction depends on where he stands, not on where he last went. Without the
    // collider object he faces forward.
    const bool left = turnLeftCollider && turnLeftCollider->ShouldTurnLeft(transform()->position());
    transform()->SetLocalScale(left ? backwardRurevOrientation : forwardRurevOrientation);
}

void RurevController::RefreshOrientation() {
    SetZuckosOrientation();
}

void RurevController::FaceTowards(float x) {
    transform()->SetLocalScale(transform()->position().x < x ? forwardRurevOrientation
                                                             : backwardRurevOrientation);
}

// ---- the shot ----

void RurevController::OnTouchDown() {
    // Arms the shot only. Aiming starts when StartShotProcessInput finds this state.
    rurevState = States::SHOT_WAITING_CAMERA;
}

void RurevController::StartShotProcessInput() {
    if (rurevState != States::SHOT_WAITING_CAMERA) {
        Log::W(std::string("StartShotProcessInput in state ") + platform::EnumName(rurevState));
        return;
    }
    // Each shot starts its wobble from the same end of the swing.
    alpha = 0.0f;
    if (soundController)
        soundController->PlayPrepareForShot();
    if (animationController)
        animationController->PrepareForShot();
    rurevState = States::SHOT_IN_PROGRESS;
}

// Turns a drag into a shot: limits its length, makes a long pull waver and keeps it from pointing
// down. It also changes randomAngle by the frame's time, so it is meant to be called once per
// frame; a second call would make the wobble grow twice as fast.
Vector2 RurevController::CalculateCurrentShotVector(Vector2 deltaTouch, bool isShotVector) {
    const float max = GetCurrentMaxMagnitude();
    const float pull = deltaTouch.magnitude();
    // Shortens the pull but keeps its direction: with a limit of 5, a drag of (6, 8) has length 10
    // and becomes (3, 4). The division is reached only when pull is above the limit, so a zero
    // drag is no problem.
    Vector2 v = pull > max ? deltaTouch * (max / pull) : deltaTouch;
    if (pull > max * RANDOM_LIMIT_RATIO) {
        // Maps alpha from 0..1 to -randomAngle..+randomAngle, in degrees. With alpha 0.75 and
        // randomAngle 4 the turn is 0.75 * 8 - 4 = 2 degrees.
        float b = alpha * 2.0f * randomAngle - randomAngle;
        if (isShotVector) {
            // Applied to the released shot alone. The preview in OnTouchMoved does not show the
            // changed power and wobble.
            v = v * OVER_PULL_POWER;
            b *= OVER_PULL_WOBBLE;
        }
        // The longer he holds the long pull, the wider the wobble: one degree more per second, up
        // to the limit. This frame's turn still used the old value.
        randomAngle = std::min(randomAngle + platform::Time::deltaTime(), MAX_RANDOM_ANGLE);
        const float r = b / 57.29577951308232f;
        const float c = std::cos(r);
        const float s = std::sin(r);
        v = {v.x * c - v.y * s, v.x * s + v.y * c};
    } else {
        // Easing the pull below the limit steadies the aim, and the next long pull starts from the
        // smallest wobble.
        randomAngle = MIN_RANDOM_ANGLE;
    }
    // Done after the rotation, which can tip a flat shot below the horizontal. A drag that points
    // down keeps only its horizontal part.
    v.y = std::max(v.y, 0.0f);
    return v;
}

void RurevController::OnTouchMoved(Vector2 deltaTouch) {
    if (rurevState != States::SHOT_IN_PROGRESS)
        return;
    const Vector2 v = CalculateCurrentShotVector(deltaTouch, false);
    ShowDebugReadout(v);
    // Measured against the full maximum, not the current one. If SAND_FORCE_RATIO were 0.5, the
    // longest pull in sand would fill half the indicator.
    const float fill = v.magnitude() / MAX_MAGNITUDE;
    if (inGameGui && !(deltaTouch == Vector2::zero()) && ball)
        inGameGui->SetShootIndicator(Utils::WorldToCanvas(ball->transform()->position()), fill, ShotAngle(v));
    if (soundController)
        soundController->PlayGeiger(fill);
}

bool RurevController::OnTouchUp(Vector2 deltaTouch) {
    // The touch was lifted before aiming began, so nothing is hit; false tells the caller so.
    if (rurevState != States::SHOT_IN_PROGRESS) {
        rurevState = States::IDLE;
        return false;
    }
    const Vector2 v = CalculateCurrentShotVector(deltaTouch, true);
    // Turn him before the swing starts, by the final vector, as the wobble may have carried a
    // nearly vertical shot to the other side.
    transform()->SetLocalScale(v.x > 0.0f ? forwardRurevOrientation : backwardRurevOrientation);
    ShowDebugReadout(v);
    // rurevState stays SHOT_IN_PROGRESS until the turn back has ended, and that is what parks a
    // move asked for during the swing.
    StartShotAnimationAndShot(v);
    if (soundController)
        soundController->StopGeiger();
    if (inGameGui)
        inGameGui->DisableShootIndicator();
    return true;
}

void RurevController::OnTouchCancel(Callback cancelFinished) {
    rurevState = States::IDLE;
    if (animationController) {
        animationController->ShotCancel(std::move(cancelFinished));
    } else {
        // The same order as after the turn-back clip: first the cancel handler, then the caller's
        // callback.
        onShotCancel();
        if (cancelFinished)
            cancelFinished();
    }
    if (inGameGui)
        inGameGui->DisableShootIndicator();
    if (soundController)
        soundController->StopGeiger();
}

void RurevController::StartShotAnimationAndShot(Vector2 v) {
    const bool sand = ball && ball->GetSurface() == SurfaceType::Sand;
    const Swing swing = ChooseSwing(v.magnitude(), ShotAngle(v), sand);
    lastShot = {true, ShotAngle(v), v.magnitude() / MAX_MAGNITUDE, swing};
    platform::Ref<TheBall> target = ball;
    // Holds its own copy of the vector, so later touches cannot change a shot already under way.
    // The ball is checked again at the hit, since it may be gone by then.
    Callback onHit = [target, v] {
        if (target)
            target->executeShot(v);
    };
    RurevSoundController* sound = soundController.get();
    RurevAnimationController* anim = animationController.get();
    if (!anim) {
        // Nothing to wait for: the club meets the ball at once.
        onHit();
        onBackToIdleFromShot();
        return;
    }
    // The sound starts with the swing clip, while the ball waits for the clip's hit event. Sand
    // shares the strong sound, a chip uses the put sound, and the put itself plays none here.
    switch (swing) {
        case Swing::Sand:
            if (sound)
                sound->PlaySwingToBallStrong();
            anim->ExecuteSandShot(std::move(onHit));
            break;
        case Swing::Strong:
            if (sound)
                sound->PlaySwingToBallStrong();
            anim->ExecuteStrongShot(std::move(onHit));
            break;
        case Swing::Medium:
            if (sound)
                sound->PlaySwingToBallMedium();
            anim->ExecuteMediumShot(std::move(onHit));
            break;
        case Swing::Low:
            if (sound)
                sound->PlaySwingToBallLowAngle();
            anim->ExecuteLowSwingShot(std::move(onHit));
            break;
        case Swing::Chip:
            if (sound)
                sound->PlaySwingToBallPut();
            anim->ExecuteChipShot(std::move(onHit));
            break;
        case Swing::Put:
            anim->ExecutePutShot(std::move(onHit));
            break;
    }
}

void RurevController::ShowDebugReadout(Vector2 v) const {
    if (!ballDebugText)
        return;
    char text[64];
    std::snprintf(text, sizeof text, "%.2f\n%.2f", static_cast<double>(v.magnitude()),
                  static_cast<double>(ShotAngle(v)));
    ballDebugText->text = text;
}

void RurevController::onBackToIdleFromShot() {
    // The state must be free before the parked move starts. Coming from IDLE, a path flight also
    // begins with its take-off.
    rurevState = States::IDLE;
    if (!targetSet)
        return;
    targetSet = false;
    finishedMoving = std::move(pendingFinishedMoving_);
    touchDown = std::move(pendingTouchDown_);
    // Moving from a std::function leaves it in an unspecified state, so both are emptied
    // explicitly.
    pendingFinishedMoving_ = nullptr;
    pendingTouchDown_ = nullptr;
    MoveRurevToPosition(targetLocation);
}

void RurevController::onShotCancel() {
    rurevState = States::IDLE;
}

// ---- moves ----

void RurevController::MoveToBall(Vector3 position, Callback callback, Callback touchDownCallback,
                                 bool withAnghyAnim) {
    // Hovering in the air he skips the anger, as its clip would replace the flight on the track.
    if (!withAnghyAnim || rurevState == States::IDLE_IN_FLIGTH) {
        MoveRurevTo(position, std::move(callback), std::move(touchDownCallback), false);
        return;
    }
    if (soundController)
        soundController->PlayAngryAnim();
    platform::Ref<RurevController> self(this);
    // The callbacks are kept inside the lambda until the clip has ended. From there they are
    // copied into the move.
    Callback afterAnger = [self, position, callback = std::move(callback),
                           touchDownCallback = std::move(touchDownCallback)] {
        if (!self)
            return;
        // Counts as free in MoveRurevTo, so the move starts now instead of being parked, whatever
        // the state was during the clip.
        self->rurevState = States::IN_EXTRAANIMATION;
        self->MoveRurevTo(position, callback, touchDownCallback, false);
    };
    if (animationController)
        animationController->SetAngryAnim(std::move(afterAnger));
    else
        afterAnger();
}

void RurevController::MoveRurevTo(Vector3 position, Callback targetRechedCallback, Callback touchDownCallback,
                                  bool walkOnly) {
    // Set for parked moves too, because MoveRurevToPosition reads it when the move finally starts.
    onlyWalk = walkOnly;
    const bool free = rurevState == States::IDLE || rurevState == States::IDLE_IN_FLIGTH ||
                      rurevState == States::IN_EXTRAANIMATION;
    if (free) {
        touchDown = std::move(touchDownCallback);
        finishedMoving = std::move(targetRechedCallback);
        // A move that starts now replaces one still parked; without this the old target would be
        // taken up after the next shot.
        targetSet = false;
        MoveRurevToPosition(position);
        return;
    }
    // There is one parking place: a later request replaces the target and both callbacks of an
    // earlier one.
    targetLocation = position;
    pendingTouchDown_ = std::move(touchDownCallback);
    pendingFinishedMoving_ = std::move(targetRechedCallback);
    targetSet = true;
}

void RurevController::MoveRurevToPosition(Vector3 position) {
    // Read before the state changes to MOVING. He is already in the air, so the path flight leaves
    // out the take-off.
    const bool skipStart = rurevState == States::IDLE_IN_FLIGTH;
    rurevState = States::MOVING;
    // Two routines at once would both write his position. It has to come before StartCoroutine, as
    // it stops every routine of this object.
    StopMoveRoutines();
    if (ShouldWalkTo(position) || onlyWalk) {
        // Time for constant speed over the horizontal distance: 6 units at a speed of 3 take 2
        // seconds.
        const float duration = std::fabs(transform()->position().x - position.x) / WALKING_SPEED;
        StartCoroutine(WalkRoutine(position, duration));
        return;
    }
    // Without a path to follow he glides in a straight line to the target.
    if (!flyingController || !flyingController->HavePath()) {
        StartCoroutine(StraightFlightRoutine(position));
        return;
    }
    platform::Ref<RurevController> self(this);
    flyingController->FlyTo(
        Vector2(position.x, position.y),
        [self, skipStart] {
            if (self && !skipStart)
                self->TakeOff();
        },
        [self] {
            if (self)
                self->Land();
        });
}

void RurevController::StopMoveRoutines() {
    StopAllCoroutines();
}

// Moves him from where he is at the call, by elapsed time and not by steps per frame, so the frame
// rate does not change the speed: 0.5 of 2 seconds puts him a quarter of the way. The target is
// taken by value because the coroutine outlives the caller's arguments. A duration of 0 leaves the
// loop before the division.
platform::Routine RurevController::Glide(Vector3 target, float duration) {
    const float start = platform::Time::time();
    const Vector3 from = transform()->position();
    for (;;) {
        co_await platform::WaitForEndOfFrame{};
        const float elapsed = platform::Time::time() - start;
        if (elapsed >= duration)
            break;
        transform()->SetPosition(Vector3::Lerp(from, target, elapsed / duration));
    }
}

platform::Routine RurevController::WalkRoutine(Vector3 target, float duration) {
    FaceTowards(target.x);
    platform::Ref<RurevSoundController> sound = soundController;
    // The step sound waits for the walk loop, which begins only after the idle-to-walk clip.
    Callback loopStart = [sound] {
        if (sound)
            sound->PlayStartWalking();
    };
    if (animationController)
        animationController->StartWalking(std::move(loopStart));
    else
        loopStart();
    // Gives the idle-to-walk clip time before the body moves. The delay comes on top of the
    // walking duration.
    co_await platform::WaitForSeconds(START_WALK_DELAY);
    co_await Glide(target, duration);
    ArriveOnFoot();
}

void RurevController::ArriveOnFoot() {
    platform::Ref<RurevController> self(this);
    Callback arrived = [self] {
        if (self)
            self->RurevFinishedMoving();
    };
    if (animationController) {
        animationController->StopWalking(std::move(arrived));
        // The callback now belongs to the animation. Emptying it keeps the last lines from running
        // it a second time.
        arrived = nullptr;
    }
    // While walking he faced his target; now he turns to the resting direction of the new place.
    SetZuckosOrientation();
    if (soundController)
        soundController->PlayStopWalking();
    // Without an animation the arrival comes last: it may start the next move.
    if (arrived)
        arrived();
}

platform::Routine RurevController::StraightFlightRoutine(Vector3 target) {
    TakeOff();
    co_await Glide(target, STRAIGHT_FLIGHT_TIME);
    Land();
}

void RurevController::TakeOff() {
    if (soundController)
        soundController->PlayInFlight();
    if (animationController)
        animationController->StartFlight();
    if (shadowController)
        shadowController->fadeOut();
}

void RurevController::Land() {
    platform::Ref<RurevController> self(this);
    Callback arrived = [self] {
        if (self)
            self->RurevFinishedMoving();
    };
    // Takes the callback out of the field, so it runs for one landing only and a move started from
    // it can store its own.
    Callback impact = std::exchange(touchDown, nullptr);
    if (animationController) {
        animationController->StopFlight(std::move(arrived), std::move(impact));
        arrived = nullptr;
        impact = nullptr;
    }
    SetZuckosOrientation();
    if (soundController)
        soundController->PlayFlightLanding();
    // The shadow comes back at the landing place, after having faded out at take-off.
    if (shadowController)
        shadowController->fadeIn(transform()->position());
    // Without an animation touch-down and arrival come at once, last.
    if (impact)
        impact();
    if (arrived)
        arrived();
}

void RurevController::RurevFinishedMoving() {
    // Emptied before the call, because the callback may start the next move and store a new
    // finishedMoving. Clearing it afterwards would lose that one.
    if (Callback done = std::exchange(finishedMoving, nullptr))
        done();
    else
        Log::D("finishedMoving null");
    // Stays set, so unlike finishedMoving it runs after every move.
    if (finishedMovingExtra)
        finishedMovingExtra();
    if (rurevState == States::MOVING)
        rurevState = States::IDLE;
}

// ---- reactions, resets and the mechanisms' operations ----

void RurevController::HazardOccured() {
    // Frees the state, so the next MoveRurevTo starts at once instead of being parked.
    rurevState = States::IDLE;
}

void RurevController::ExecuteLuckyShotAnimation(Callback callback) {
    // A move may start from this state without waiting, for instance from the callback.
    rurevState = States::IN_EXTRAANIMATION;
    if (soundController)
        soundController->PlayHappyAnim();
    if (animationController)
        animationController->SetHappyAnim(std::move(callback));
    else if (callback)
        callback();
}

void RurevController::ResetState() {
    // Comes first, so that no glide goes on moving him after the reset.
    StopMoveRoutines();
    rurevState = States::IDLE;
    // Drops the parked move with its callbacks; otherwise it would start after the next shot.
    targetSet = false;
    pendingFinishedMoving_ = nullptr;
    pendingTouchDown_ = nullptr;
    if (animationController)
        animationController->StartIdle();
    if (flyingController)
        flyingController->ResetState();
    if (soundController)
        soundController->PlayIdle();
    SetZuckosOrientation();
    // A reset during a flight would otherwise leave the shadow behind, invisible.
    if (shadowController && !shadowController->attached())
        shadowController->fadeIn(transform()->position());
}

void RurevController::StartJetPackWithDrop() {
    // In this state the next move starts at once, and a path flight leaves out the take-off.
    rurevState = States::IDLE_IN_FLIGTH;
    if (shadowController)
        shadowController->fadeOut();
    // StartFlight does nothing in FLIGHT. This value lets the drop routine play the take-off even
    // if he was flying before.
    if (animationController)
        animationController->animState = RurevAnimationController::RurevAnimationState::FLIGHT_IDLE;
    StopMoveRoutines();
    StartCoroutine(JetPackDropRoutine());
}

platform::Routine RurevController::JetPackDropRoutine() {
    const Vector3 start = transform()->position();
    co_await Glide(start - Vector3(0.0f, DROP_DISTANCE, 0.0f), DROP_TIME);
    // The state can change during the fall without the routine being stopped, as HazardOccured
    // does. The jet pack then stays off and he does not rise.
    if (rurevState != States::IDLE_IN_FLIGTH)
        co_return;
    if (animationController)
        animationController->StartFlight();
    if (soundController)
        soundController->PlayInFlight();
    // Rises from where the fall ended, not from the start: a drop of 2 and a rise of 3 leave him
    // about 1 above his first height.
    co_await Glide(transform()->position() + Vector3(0.0f, RISE_DISTANCE, 0.0f), RISE_TIME);
}

void RurevController::StopInFlihgt() {
    if (flyingController)
        flyingController->StopInFlight();
    // The straight flight is ours: it stops here too.
    StopMoveRoutines();
    // Lets a later StartFlight play again, which FLIGHT would refuse.
    if (animationController)
        animationController->animState = RurevAnimationController::RurevAnimationState::FLIGHT_IDLE;
    rurevState = States::IDLE_IN_FLIGTH;
}

void RurevController::SetStartTransportation() {
    // Not one of the free states, so a move asked for during the ride is parked.
    rurevState = States::IN_TRANSPORT;
}

void RurevController::SeFinishTransportation() {
    rurevState = States::IDLE;
}
