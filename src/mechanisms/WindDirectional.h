#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reportable.h"
#include "platform/engine/Vector2.h"

namespace platform {
class Collider2D;
class ConstantForce2D;
class ParticleSystem;
}  // namespace platform

// A wind area: a trigger that pushes the ball through the constant force the
// ball carries. The area's rotation about the view axis points the wind; its
// streaks are the first particle system among its children.
//
// Entering adds the area's vector to the ball's force and switches the force
// on; leaving takes the same vector off again and switches the force off, even
// while the ball is still in another area (that area's share stays added and
// acts again from the next entry). Each area remembers the vector it added, so
// a SetForce while the ball is inside leaves no stray force behind.
class WindDirectional : public platform::Behaviour, public platform::Reportable {
    CF_COMPONENT(WindDirectional)
public:
    // Degrees to radians, as the wind has always converted them.
    static constexpr float DEG_TO_RAD = 0.017453292f;

    float windForce = 1.0f;
    platform::Vector2 windVector;
    platform::Ref<platform::Collider2D> trigger;
    platform::Ref<platform::ParticleSystem> particles;
    bool isEnabled = true;

    void Fields(platform::FieldVisitor& f) override;
    void Start() override;
    bool WantsUpdate() const override { return false; }

    // New strength; the vector follows from the current rotation.
    void SetForce(float force);
    // Streaks and trigger on or off; returns `enabled`.
    bool SetEnable(bool enabled);
    // Flips the area; returns the new state.
    bool Switch();
    // Turns the area (the streaks turn with it); the vector keeps its old direction.
    void RotateFor(float angle);

    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void OnTriggerExit2D(platform::Collider2D& other) override;
    void OnCollisionEnter2D(const platform::Collision2D& collision) override;
    void OnCollisionExit2D(const platform::Collision2D& collision) override;
    void Report(nlohmann::json& state) const override;

    // Whether this area's vector is on the ball's force now.
    bool holdsBall() const { return static_cast<bool>(pushed_); }

private:
    void ComputeVector();
    static platform::ConstantForce2D* ForceOf(platform::Collider2D& ball);

    platform::Ref<platform::ConstantForce2D> pushed_;
    platform::Vector2 added_;
};
