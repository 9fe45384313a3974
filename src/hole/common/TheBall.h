#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace platform {
class Rigidbody2D;
class ParticleSystem;
class SpriteRenderer;
class TrailRenderer;
}  // namespace platform
class BallSoundController;

// The lie of the ball for the next shot.
enum class SurfaceType { Normal = 0, Sand = 1 };
CF_ENUM_NAMES(SurfaceType, "Normal", "Sand")

// The golf ball: turns a shot vector into a push, decides when it has come to
// rest, remembers where it was last struck, and tells its listeners when a shot
// starts and when the ball stops. Mechanisms and creatures freeze, carry, hide
// or push it through the smaller operations.
class TheBall : public platform::Behaviour {
    CF_COMPONENT(TheBall)
public:
    enum class State { MOVING = 0, STATIONARY = 1, ACTIVE_WAITING = 2 };

    // Above these the ball is not quiet: degrees/s (counter-clockwise only) and units/s.
    static constexpr float MAX_QUIET_ANGULAR_VELOCITY = 130.0f;
    static constexpr float MAX_QUIET_SPEED = 0.25f;
    // Quiet time before the ball counts as stopped, seconds of rendered frames.
    static constexpr float QUIET_TIME = 0.25f;

    // Scale from a shot vector to the physics force.
    int FORCE_MULTIPLAYER = 200;
    platform::Ref<platform::Rigidbody2D> rb2d;
    platform::Ref<BallSoundController> soundController;
    platform::Ref<platform::ParticleSystem> glow;
    platform::Ref<platform::SpriteRenderer> image;
    platform::Ref<platform::TrailRenderer> trailRenderer;

    platform::Vector3 initialPosition;
    platform::Vector3 lastPosition;
    float stillToSleep = QUIET_TIME;
    State currentState = State::STATIONARY;
    SurfaceType currentSurface = SurfaceType::Normal;
    // The lie at the last strike; a ball put back there gets it again.
    SurfaceType lastSurface = SurfaceType::Normal;
    // Called once at every shot / every stop, in subscription order.
    platform::Event<> onShotCallback;
    platform::Event<> onStopCallback;
    // Marks set by course objects during a shot; cleared at every shot.
    bool isLuckyShot = false;
    bool isUnLuckyShot = false;

    bool isMoving() const { return currentState == State::MOVING; }
    bool isStationary() const { return currentState == State::STATIONARY; }

    void Start() override;
    void Update() override;
    void Fields(platform::FieldVisitor& f) override;

    // The strike: a push of FORCE_MULTIPLAYER × shootVector for one physics step.
    void executeShot(platform::Vector2 shootVector);
    // At rest and frozen where it is.
    void StopMoving();
    // Only while moving: stop, then the stop callbacks.
    void StopBallWhileMoving();
    // Placed at `position` and moving under physics again (trail untouched).
    void ContinueMotionFrom(platform::Vector3 position);
    // Dynamic but not watched: a mechanism carries it.
    void ActiveWaiting();
    // Watched again after ActiveWaiting.
    void ContinueMotion();
    // Frozen at rest where it was last struck, with the lie it had there; no callback.
    void resetToLast();
    // Frozen at rest where the hole began; no callback.
    void resetToStart();
    // Placed at rest (the body keeps its kinematic setting).
    void setPosition(platform::Vector3 position);
    // A creature's push from `position`: no shot callback, last position kept.
    void HitBallRandom(platform::Vector2 position);
    // Velocity scaled by `ratio`, each axis by its own random factor in [0.9, 1.1].
    void SlowDownBallWithRandom(float ratio);
    void Faster(float ratio);
    platform::Vector2 GetVelocity() const;
    void SetVelocity(platform::Vector2 velocity);
    float GetVelocityMagnitude() const;
    // Pause / resume the stop detection and hide / show glow, picture and halo.
    void HideBall();
    void ShowBall();
    void EnableTrail(bool enable);
    void setSurface(SurfaceType surface) { currentSurface = surface; }
    SurfaceType GetSurface() const { return currentSurface; }
    platform::Vector3 GetLastPosition() const { return lastPosition; }
    void SetLuckyShot() { isLuckyShot = true; }
    void SetUnLuckyShot() { isUnLuckyShot = true; }
    // Vertical scale × picture height × 0.5 (the collider's radius without a picture).
    float GetBallRadius() const;
    // At least one non-trigger contact after the last physics step.
    bool IsTouchingAnySurface() const;

private:
    void EnterMoving();
    bool PushPending() const;
    void SetBodyKinematic(bool kinematic);
    void SetCollisionSound(bool enable);
    void ZeroVelocity();
    void Place(platform::Vector3 position);
    void ShowPicture(bool visible);

    // The sprites drawn around the picture (the halo); hidden with the ball.
    std::vector<platform::Ref<platform::SpriteRenderer>> halo_;

    // Physics step count when the ball last started moving; until a step has
    // passed, contacts and velocity still describe the ball before the push.
    uint64_t movingSinceStep_ = 0;
    bool hasMovingSinceStep_ = false;
};

CF_ENUM_NAMES(TheBall::State, "MOVING", "STATIONARY", "ACTIVE_WAITING")
