/*
 * Keeps a rigid body's settings in the component and mirrors them onto its Box2D body while one
 * exists. Enabling hands the component to the current PhysicsWorld; disabling or destroying takes
 * it out. Setters store the value first and then touch body_ only if it is set, so settings made
 * without a body are kept. Type changes, simulation changes and teleports go through the world
 * instead. Public angles are degrees, while stored ones and Box2D's are radians.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/ContactSnapshot.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Box2dConvert.h"

namespace platform {

CF_REGISTER_COMPONENT(Rigidbody2D);

namespace {

using box2d_convert::B2;
using box2d_convert::kDegPerRad;
using box2d_convert::V2;
constexpr float kRadPerDeg = 1.0f / kDegPerRad;
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    if (world_)
        world_->RemoveBody(this, false);
}

// Passes the members directly, so the setters' checks do not run here. Velocities and pending
// moves are not listed.
void Rigidbody2D::Fields(FieldVisitor& f) {
    f.Field("bodyType", bodyType_);
    f.Field("mass", mass_, FieldRange::Mass());
    f.Field("useAutoMass", useAutoMass_);
    f.Field("drag", drag_, FieldRange::Coefficient());
    f.Field("angularDrag", angularDrag_, FieldRange::Coefficient());
    f.Field("gravityScale", gravityScale_, FieldRange::Factor());
    f.Field("freezeRotation", freezeRotation_);
    f.Field("simulated", simulated_);
}

// Without a current world the component stays bodiless, and its setters only store.
void Rigidbody2D::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current())
        w->AddBody(this);
}

void Rigidbody2D::OnDisable() {
    if (world_)
        world_->RemoveBody(this);
}

void Rigidbody2D::OnDestroy() {
    if (world_)
        world_->RemoveBody(this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (bodyType_ == type)
        return;
    // Stored before the world is told, since the notification carries only this pointer and not
    // the new type.
    bodyType_ = type;
    if (world_)
        world_->BodyTypeChanged(this);
}

// Passing false also turns a Static body Dynamic.
void Rigidbody2D::SetKinematic(bool value) {
    SetBodyType(value ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

// The live body is the authority; the stored value answers only while there is none.
Vector2 Rigidbody2D::velocity() const {
    return body_ ? V2(body_->GetLinearVelocity()) : baseVelocity_;
}

// Box2D ignores this on a static body, so velocity() then still reads zero.
void Rigidbody2D::SetVelocity(Vector2 value) {
    baseVelocity_ = value;
    movedByVelocity_ = false;
    if (body_)
        body_->SetLinearVelocity(B2(value));
}

float Rigidbody2D::angularVelocity() const {
    return (body_ ? body_->GetAngularVelocity() : baseAngularVelocity_) * kDegPerRad;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    baseAngularVelocity_ = degreesPerSecond * kRadPerDeg;
    if (body_)
        body_->SetAngularVelocity(baseAngularVelocity_);
}

// Box2D computes a mass only for dynamic bodies, so other types report the configured value.
float Rigidbody2D::mass() const {
    if (useAutoMass_ && body_ && body_->GetType() == b2_dynamicBody)
        return body_->GetMass();
    return mass_;
}

void Rigidbody2D::SetMass(float value) {
    // Zero, negative and NaN values leave the old mass in place.
    mass_ = value > 0.0f ? value : mass_;
    ApplyMassSettings();
}

void Rigidbody2D::SetUseAutoMass(bool value) {
    useAutoMass_ = value;
    ApplyMassSettings();
}

void Rigidbody2D::ApplyMassSettings() {
    if (!body_ || body_->GetType() != b2_dynamicBody)
        return;
    if (!world_)
        return;
    // Box2D refuses SetMassData while the world is stepping, so the work goes through Defer. The
    // body may be gone or have changed type by the time it runs, hence the repeated checks; mass_
    // and useAutoMass_ are also read then, so the latest values win.
    world_->Defer([this] {
        if (!body_ || body_->GetType() != b2_dynamicBody)
            return;
        // Starts again from the shapes' densities, so repeated calls do not scale an already
        // scaled inertia. With auto mass this is all that is needed.
        body_->ResetMassData();
        if (useAutoMass_)
            return;
        b2MassData md;
        body_->GetMassData(&md);
        // If the shapes give mass 2 and inertia 0.5, a mass_ of 6 scales the inertia by 3 to 1.5.
        if (md.mass > 0.0f) {
            // Inertia about the origin scales with the mass for a fixed shape.
            md.I *= mass_ / md.mass;
        } else {
            // No shape mass means no inertia to scale; with zero inertia, forces move the body but
            // torques do not turn it.
            md.center.SetZero();
            md.I = 0.0f;
        }
        md.mass = mass_;
        body_->SetMassData(&md);
    });
}

void Rigidbody2D::SetDrag(float value) {
    drag_ = value < 0.0f ? 0.0f : value;
    if (body_)
        body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float value) {
    angularDrag_ = value < 0.0f ? 0.0f : value;
    if (body_)
        body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetGravityScale(float value) {
    gravityScale_ = value;
    if (body_) {
        body_->SetGravityScale(value);
        // Box2D does not wake a body when its gravity scale changes, so a resting one would ignore
        // the new value.
        body_->SetAwake(true);
    }
}

void Rigidbody2D::SetFreezeRotation(bool value) {
    freezeRotation_ = value;
    if (!body_)
        return;
    body_->SetFixedRotation(value);
    // SetFixedRotation makes Box2D recompute the mass from the shapes, which discards a configured
    // mass; this puts it back.
    ApplyMassSettings();
}

void Rigidbody2D::SetSimulated(bool value) {
    if (simulated_ == value)
        return;
    simulated_ = value;
    if (world_)
        world_->BodySimulationChanged(this);
}

// Without a dynamic body the force is dropped, not kept for later. The true flag wakes a sleeping
// body.
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!body_ || body_->GetType() != b2_dynamicBody)
        return;
    if (mode == ForceMode2D::Impulse) {
        body_->ApplyLinearImpulseToCenter(B2(force), true);
    } else {
        body_->ApplyForceToCenter(B2(force), true);
    }
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
    if (!body_ || body_->GetType() != b2_dynamicBody)
        return;
    if (mode == ForceMode2D::Impulse) {
        body_->ApplyLinearImpulse(B2(force), B2(worldPoint), true);
    } else {
        body_->ApplyForce(B2(force), B2(worldPoint), true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_ || body_->GetType() != b2_dynamicBody)
        return;
    if (mode == ForceMode2D::Impulse) {
        body_->ApplyAngularImpulse(torque, true);
    } else {
        body_->ApplyTorque(torque, true);
    }
}

// Only records the target; a second call before it is used replaces the first.
void Rigidbody2D::MovePosition(Vector2 target) {
    hasMoveTarget_ = true;
    moveTarget_ = target;
}

void Rigidbody2D::MoveRotation(float degrees) {
    hasMoveRotation_ = true;
    moveRotation_ = degrees * kRadPerDeg;
}

Vector2 Rigidbody2D::position() const {
    if (body_)
        return V2(body_->GetPosition());
    return transform() ? Vector2(transform()->position()) : Vector2{};
}

void Rigidbody2D::SetPosition(Vector2 value) {
    Transform* t = transform();
    if (!t)
        return;
    // Keeps z, which the 2D body does not know. The Transform is written first, then the body is
    // synced at once because position() reads the body.
    Vector3 p = t->position();
    t->SetPosition({value.x, value.y, p.z});
    if (world_)
        world_->SyncBodyNow(this);
}

float Rigidbody2D::rotation() const {
    // Box2D does not wrap its angle, so this can go past 360.
    if (body_)
        return body_->GetAngle() * kDegPerRad;
    return transform() ? transform()->eulerAngles().z : 0.0f;
}

void Rigidbody2D::SetRotation(float degrees) {
    Transform* t = transform();
    if (!t)
        return;
    Vector3 e = t->eulerAngles();
    e.z = degrees;
    t->SetEulerAngles(e);
    if (world_)
        world_->SyncBodyNow(this);
}

void Rigidbody2D::WakeUp() {
    if (body_)
        body_->SetAwake(true);
}

// Box2D also zeroes the body's velocities and pending forces when it is put to sleep.
void Rigidbody2D::Sleep() {
    if (body_)
        body_->SetAwake(false);
}

bool Rigidbody2D::IsAwake() const {
    return body_ && body_->IsAwake();
}

bool Rigidbody2D::IsTouching(const Collider2D* collider) const {
    return world_ && collider && world_->snapshot().Touching(this, collider);
}

int Rigidbody2D::GetContactCount() const {
    return world_ ? world_->snapshot().ContactCount(this) : 0;
}

}  // namespace platform
