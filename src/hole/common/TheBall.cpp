/*
 * Drives the golf ball between rest, free flight and being carried, keeping velocity, body type,
 * trail and collision sound in step with that state. A shot makes the body dynamic, pushes it and
 * marks it moving; Update then waits for a quiet spell that ends in contact with a surface,
 * freezes the ball and calls the stop listeners. Resets and placements also end at rest but call
 * no listener. Start finds the sprites and the trail that the hiding and trail calls act on.
 */
#include "hole/common/TheBall.h"

#include "audio/BallSoundController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"

using platform::RigidbodyType2D;
using platform::Vector2;
using platform::Vector3;

CF_REGISTER_COMPONENT(TheBall);

void TheBall::Fields(platform::FieldVisitor& f) {
    f.Field("FORCE_MULTIPLAYER", FORCE_MULTIPLAYER);
    f.Field("rb2d", rb2d);
    f.Field("soundController", soundController);
    f.Field("glow", glow);
    f.Field("stillToSleep", stillToSleep);
}

void TheBall::Start() {
    currentState = State::STATIONARY;
    SetCollisionSound(false);
    initialPosition = transform()->position();
    if (!rb2d)
        rb2d = GetComponent<platform::Rigidbody2D>();
    trailRenderer = gameObject()->GetComponentInChildren<platform::TrailRenderer>(true);
    image = gameObject()->GetComponentInChildren<platform::SpriteRenderer>(true);
    halo_.clear();
    // Every sprite below the ball except the main picture counts as halo; the list is cleared
    // first so that a second run adds no duplicates.
    for (platform::SpriteRenderer* sprite :
         gameObject()->GetComponentsInChildren<platform::SpriteRenderer>(true))
        if (sprite != image.get())
            halo_.emplace_back(sprite);
    if (soundController)
        soundController->SetBall(this);
}

// Stop detection in rendered frames: every fast frame restarts the quiet time.
void TheBall::Update() {
    // Only the MOVING state is judged, so a carried or resting ball never reaches the stop
    // callbacks from here.
    if (currentState != State::MOVING || !rb2d || PushPending())
        return;
    bool fast = rb2d->angularVelocity() > MAX_QUIET_ANGULAR_VELOCITY ||
                rb2d->velocity().magnitude() > MAX_QUIET_SPEED;
    if (fast) {
        stillToSleep = QUIET_TIME;
        return;
    }
    // At 60 frames per second the 0.25 s run out after about 15 quiet frames in a row. A ball that
    // hangs slowly in the air may use them up, but it still has to touch something before it
    // stops.
    stillToSleep -= platform::Time::deltaTime();
    if (stillToSleep > 0.0f || !IsTouchingAnySurface())
        return;
    // The ball is frozen before the listeners run, so they find it stationary and may place it or
    // set it moving again; nothing after the call overwrites what they did.
    StopMoving();
    onStopCallback.Invoke();
}

void TheBall::executeShot(Vector2 shootVector) {
    if (soundController)
        soundController->PlayBallHit();
    EnableTrail(true);
    // The body has to be dynamic before the push below, because a kinematic body does not respond
    // to forces.
    SetBodyKinematic(false);
    isLuckyShot = false;
    isUnLuckyShot = false;
    lastPosition = transform()->position();
    // The lie is saved before it is cleared. Struck from sand, lastSurface becomes Sand and
    // currentSurface Normal, and resetToLast can later give the sand back.
    lastSurface = currentSurface;
    currentSurface = SurfaceType::Normal;
    if (rb2d)
        rb2d->AddForce(shootVector * static_cast<float>(FORCE_MULTIPLAYER));
    EnterMoving();
    SetCollisionSound(true);
    // Listeners come last and so see a ball that is already MOVING, with the marks of the previous
    // shot cleared.
    onShotCallback.Invoke();
}

void TheBall::StopMoving() {
    // A kinematic body still travels at its set velocity, so the speed has to be zeroed for the
    // ball to stay put.
    ZeroVelocity();
    currentState = State::STATIONARY;
    SetCollisionSound(false);
    EnableTrail(false);
    SetBodyKinematic(true);
}

void TheBall::StopBallWhileMoving() {
    // The guard keeps the stop callbacks to one call per motion: a second call finds the ball
    // STATIONARY and does nothing.
    if (currentState != State::MOVING)
        return;
    StopMoving();
    onStopCallback.Invoke();
}

void TheBall::ContinueMotionFrom(Vector3 position) {
    Place(position);
    EnterMoving();
    SetCollisionSound(true);
    SetBodyKinematic(false);
}

// Leaving MOVING switches off both the quiet-time check and StopBallWhileMoving until
// ContinueMotion is called.
void TheBall::ActiveWaiting() {
    currentState = State::ACTIVE_WAITING;
    SetCollisionSound(false);
    SetBodyKinematic(false);
}

// The body type is left alone, so this relies on the body still being dynamic, as ActiveWaiting
// leaves it.
void TheBall::ContinueMotion() {
    EnterMoving();
    SetCollisionSound(true);
}

void TheBall::resetToLast() {
    // The trail goes off before the ball is moved, otherwise the jump back could be drawn as a
    // streak.
    EnableTrail(false);
    SetBodyKinematic(true);
    Place(lastPosition);
    currentSurface = lastSurface;
    ZeroVelocity();
    currentState = State::STATIONARY;
    SetCollisionSound(false);
}

void TheBall::resetToStart() {
    EnableTrail(false);
    SetBodyKinematic(true);
    Place(initialPosition);
    ZeroVelocity();
    currentState = State::STATIONARY;
    SetCollisionSound(false);
}

void TheBall::setPosition(Vector3 position) {
    Place(position);
    ZeroVelocity();
    currentState = State::STATIONARY;
    SetCollisionSound(false);
}

void TheBall::HitBallRandom(Vector2 position) {
    EnableTrail(true);
    SetBodyKinematic(false);
    Place({position.x, position.y, transform()->position().z});
    // The push has a fixed direction, up and to the right: with the default multiplier it is (200,
    // 200).
    if (rb2d)
        rb2d->AddForce(Vector2{1.0f, 1.0f} * static_cast<float>(FORCE_MULTIPLAYER));
    EnterMoving();
    SetCollisionSound(true);
}

void TheBall::SlowDownBallWithRandom(float ratio) {
    if (!rb2d)
        return;
    // Two separate factors also turn the direction a little. With ratio 0.5, velocity (4, 2) and
    // factors 1.1 and 0.9, the result is (2.2, 0.9).
    float r1 = platform::Random::Range(0.9f, 1.1f);
    float r2 = platform::Random::Range(0.9f, 1.1f);
    Vector2 v = rb2d->velocity();
    rb2d->SetVelocity({r1 * ratio * v.x, r2 * ratio * v.y});
}

void TheBall::Faster(float ratio) {
    if (rb2d)
        rb2d->SetVelocity(rb2d->velocity() * ratio);
}

Vector2 TheBall::GetVelocity() const {
    return rb2d ? rb2d->velocity() : Vector2{};
}

void TheBall::SetVelocity(Vector2 velocity) {
    if (rb2d)
        rb2d->SetVelocity(velocity);
}

float TheBall::GetVelocityMagnitude() const {
    return GetVelocity().magnitude();
}

void TheBall::HideBall() {
    ShowPicture(false);
}

void TheBall::ShowBall() {
    ShowPicture(true);
}

// The picture is the ball's sprite with the halo drawn around it.
void TheBall::ShowPicture(bool visible) {
    SetEnabled(visible);
    if (glow)
        glow->SetEnabled(visible);
    if (image)
        image->SetEnabled(visible);
    for (auto& sprite : halo_)
        if (sprite)
            sprite->SetEnabled(visible);
}

// Off drops the streak at once, so a ball put back elsewhere leaves no line.
void TheBall::EnableTrail(bool enable) {
    if (trailRenderer)
        trailRenderer->SetEnabled(enable);
}

float TheBall::GetBallRadius() const {
    float scaleY = transform()->lossyScale().y;
    // The picture decides first: a vertical scale of 0.5 and a sprite 0.6 high give 0.15. The
    // collider is asked only when there is no picture, and 0 means neither exists.
    if (image)
        return scaleY * image->size().y * 0.5f;
    if (auto* circle = GetComponent<platform::CircleCollider2D>())
        return scaleY * circle->radius();
    return 0.0f;
}

bool TheBall::IsTouchingAnySurface() const {
    return rb2d && rb2d->GetContactCount() > 0;
}

// A ball set moving is not judged until one physics step has acted on it: the
// push of a strike is applied in the next step, and until then the contacts
// and the zero velocity still describe the ball at rest.
void TheBall::EnterMoving() {
    currentState = State::MOVING;
    platform::PhysicsWorld* world = platform::PhysicsWorld::Current();
    // Without a physics world there is no step to wait for, so the flag stays false and Update
    // judges the ball at once.
    hasMovingSinceStep_ = world != nullptr;
    if (world)
        movingSinceStep_ = world->stepCount();
}

bool TheBall::PushPending() const {
    if (!hasMovingSinceStep_)
        return false;
    platform::PhysicsWorld* world = platform::PhysicsWorld::Current();
    // If the ball started moving at step count 40, the push is pending while the count is still 40
    // and is over at 41.
    return world && world->stepCount() <= movingSinceStep_;
}

void TheBall::SetBodyKinematic(bool kinematic) {
    if (rb2d)
        rb2d->SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

void TheBall::SetCollisionSound(bool enable) {
    if (soundController)
        soundController->SetEnableCollisionSound(enable);
}

void TheBall::ZeroVelocity() {
    if (!rb2d)
        return;
    rb2d->SetVelocity({0.0f, 0.0f});
    rb2d->SetAngularVelocity(0.0f);
}

void TheBall::Place(Vector3 position) {
    transform()->SetPosition(position);
}
