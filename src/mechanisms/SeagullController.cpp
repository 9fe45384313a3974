/*
 * Runs a seagull as a small state machine whose idle and walk clips chain through completion
 * callbacks: NextLoop plays a clip and is called again when it ends. FixedUpdate moves the bird
 * according to currentState and watches for the golfer. Taking off has two stages: FlyOff switches
 * to FLYING and starts the take-off clip, and TakeOff supplies the speed once that clip completes.
 * After that the state stays FLYING until StartState, reached through ResetState, puts it back to
 * IDLE.
 */
#include "mechanisms/SeagullController.h"

#include <cmath>

#include "golfer/RurevController.h"
#include "hole/common/CommonConstants.h"
#include "hole/common/Tags.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"

CF_REGISTER_COMPONENT(SeagullController);

using platform::Random;
using platform::Vector2;
using platform::Vector3;
using QuillonStudio::Debug::Log;

namespace {
// Seconds loaded into timeToTurn once the flight is level, so the countdown does not run out again
// on the next step.
constexpr float kNoTurn = 1000.0f;
}

void SeagullController::Fields(platform::FieldVisitor& f) {
    SeagullAnimController::Fields(f);
    f.Field("lowerLeftCornerLimit", lowerLeftCornerLimit);
    f.Field("upperRightCornerLimit", upperRightCornerLimit);
    f.Field("walkEnabled", walkEnabled);
    f.Field("leftWalkLimit", leftWalkLimit);
    f.Field("rightWalkLimit", rightWalkLimit);
}

void SeagullController::Start() {
    if (skeletonAnimation)
        spineAnimationState = &skeletonAnimation->state();
    player = platform::FindObjectOfType<RurevController>();
    // Needs the animation state bound above. Without a rig the bird neither idles nor walks,
    // because no clip completes to call NextLoop, but it can still fly off.
    StartState();
    if (walkEnabled && (!leftWalkLimit || !rightWalkLimit))
        Log::E("Missing walk limits, seagull will go anywhere!!!");
}

// A take-off cut short by a reset must not finish later and send the bird
// off again, so the track is cleared before the bird sits down.
void SeagullController::StartState() {
    flyingSpeed = {};
    currentState = States::IDLE;
    if (!spineAnimationState)
        return;
    spineAnimationState->ClearTrack(0);
    // TakeOff changes the playback rate to suit the flight speed, so it is put back here.
    spineAnimationState->timeScale = 1.0f;
    auto entry = spineAnimationState->AddAnimation(0, idle3AnimationName, false, Random::Range(0.0f, 2.0f));
    entry->Complete.Add([this](platform::TrackEntry&) { NextLoop(); }, this);
}

// Each clip calls this again on completion, which keeps the chain going. The FLYING test ends the
// chain, so a late callback cannot replace the take-off clip.
void SeagullController::NextLoop() {
    if (currentState == States::FLYING || !spineAnimationState)
        return;
    // The upper bound is taken as exclusive: 0 to 2 pick idle clips, and 3 and 4, reachable with
    // walking enabled, pick walks.
    const int pick = Random::Range(0, walkEnabled ? 5 : 3);
    const std::string* clip = &idle1AnimationName;
    currentState = States::IDLE;
    switch (pick) {
        case 1: clip = &idle2AnimationName; break;
        case 2: clip = &idle3AnimationName; break;
        case 3:
        case 4:
            clip = pick == 3 ? &walk1AnimationName : &walk2AnimationName;
            currentState = States::IDLE_MOVING;
            walkingSpeed = Random::value() > 0.5f ? WALKING_SPEED : -WALKING_SPEED;
            Face(walkingSpeed);
            break;
        default: break;
    }
    auto entry = spineAnimationState->SetAnimation(0, *clip, false);
    entry->Complete.Add([this](platform::TrackEntry&) { NextLoop(); }, this);
}

void SeagullController::FixedUpdate() {
    const float dt = platform::Time::deltaTime();
    // Flight is handled first, so a bird in the air is not scared a second time and does not walk.
    if (currentState == States::FLYING) {
        Fly(dt);
        return;
    }
    if (player) {
        const Vector3 a = transform()->position();
        const Vector3 b = player->transform()->position();
        if (Vector2::Distance({a.x, a.y}, {b.x, b.y}) < FLY_OFF_DISTANCE) {
            FlyOff();
            return;
        }
    }
    if (currentState == States::IDLE_MOVING)
        Walk(dt);
}

void SeagullController::Walk(float dt) {
    Vector3 p = transform()->position();
    p.x += walkingSpeed * dt;
    transform()->SetPosition(p);
    // A limit counts only while the bird walks towards it. With the limit at 3 and a step of 0.01,
    // going from 2.995 to 3.005 turns the bird; on the way back it may still be past 3 without
    // being turned again.
    const bool pastRight = rightWalkLimit && walkingSpeed > 0.0f && p.x > rightWalkLimit->position().x;
    const bool pastLeft = leftWalkLimit && walkingSpeed < 0.0f && p.x < leftWalkLimit->position().x;
    if (!pastRight && !pastLeft)
        return;
    walkingSpeed = -walkingSpeed;
    Face(walkingSpeed);
}

void SeagullController::Fly(float dt) {
    // Zero speed while FLYING means the take-off clip is still playing, so the bird stays where it
    // is.
    if (flyingSpeed.x == 0.0f && flyingSpeed.y == 0.0f)
        return;
    Vector3 p = transform()->position();
    p.x += flyingSpeed.x * dt;
    p.y += flyingSpeed.y * dt;
    transform()->SetPosition(p);
    timeToTurn -= dt;
    if (timeToTurn < 0.0f) {
        // Levels off by putting the whole speed into x and keeping its sign: {-1.2, 1.6} has
        // magnitude 2 and becomes {-2, 0}.
        flyingSpeed = {std::copysign(flyingSpeed.magnitude(), flyingSpeed.x), 0.0f};
        timeToTurn = kNoTurn;
    }
    if (BeyondCorners(p.x))
        gameObject()->SetActive(false);
}

// Looks at x alone. With the right corner at 10 the bird is out beyond 11; a missing corner never
// counts as passed, so on that side the bird is not switched off.
bool SeagullController::BeyondCorners(float x) const {
    if (upperRightCornerLimit && x > upperRightCornerLimit->position().x + CAMERA_BOUNDS_OFFSET)
        return true;
    return lowerLeftCornerLimit && x < lowerLeftCornerLimit->position().x - CAMERA_BOUNDS_OFFSET;
}

void SeagullController::OnTriggerEnter2D(platform::Collider2D& other) {
    if (!other.CompareTag(Tags::BALL) || currentState == States::FLYING)
        return;
    FlyOff();
}

void SeagullController::FlyOff() {
    // Set before the clip starts, so that FixedUpdate and the ball trigger do not start the
    // take-off over again.
    currentState = States::FLYING;
    if (!spineAnimationState) {
        // With no rig there is no completion to wait for, so the speed is given at once.
        TakeOff();
        return;
    }
    auto entry = spineAnimationState->SetAnimation(0, startFlightAnimationName, false);
    spineAnimationState->AddAnimation(0, flightLoopAnimationName, true, 0.0f);
    entry->Complete.Add([this](platform::TrackEntry&) { TakeOff(); }, this);
}

void SeagullController::TakeOff() {
    const float r1 = Random::Range(0.2f, 1.0f);
    const float r2 = Random::Range(0.5f, 1.0f);
    const float side = Random::value() > 0.5f ? 1.0f : -1.0f;
    // Normalizing first makes the speed, 2 to 4, independent of the climb angle that r1 and r2
    // give.
    flyingSpeed = Vector2{r1 * side, r2}.normalized() * Random::Range(2.0f, 4.0f);
    Face(flyingSpeed.x);
    timeToTurn = Random::Range(0.5f, 1.0f);
    // Wings beat faster at higher speed: 2 gives a rate of 0.9 and 4 gives 1.3.
    if (spineAnimationState)
        spineAnimationState->timeScale = flyingSpeed.magnitude() / 5.0f + 0.5f;
}

void SeagullController::Face(float xDirection) {
    transform()->SetLocalScale(xDirection > 0.0f ? Commons::CommonConstants::HORIZONTAL_FORWARD_ORIENTATION
                                                 : Commons::CommonConstants::HORIZONTAL_BACKWARD_ORIENTATION);
}

void SeagullController::ResetState() {
    transform()->SetPosition(intialScenePosition);
    // Fly switches the object off once it has left the level, so a reset has to switch it on
    // again.
    gameObject()->SetActive(true);
    StartState();
}

void SeagullController::Report(nlohmann::json& state) const {
    const Vector3 at = transform()->position();
    state["creatures"][gameObject()->name] = {{"state", platform::EnumName(currentState)},
                                              {"position", {at.x, at.y}},
                                              {"active", gameObject()->activeSelf()}};
}
