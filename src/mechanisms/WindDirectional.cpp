/*
 * Pushes the ball while it is inside the area's trigger by adding a wind vector to the constant
 * force found on the ball. ComputeVector derives that vector at the start and on each SetForce;
 * the enter handler adds it and keeps a copy, and the exit handler subtracts the copy. The pair
 * pushed_ and added_ links the two handlers, recording which force was changed and by how much.
 */
#include "mechanisms/WindDirectional.h"

#include <cmath>
#include <sstream>

#include "hole/common/Tags.h"
#include "hole/common/TheBall.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/ConstantForce2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"

CF_REGISTER_COMPONENT(WindDirectional);

using platform::Vector2;
using QuillonStudio::Debug::Log;

void WindDirectional::Fields(platform::FieldVisitor& f) {
    f.Field("windForce", windForce);
}

void WindDirectional::Start() {
    trigger = GetComponent<platform::Collider2D>();
    for (platform::Transform* child : transform()->children()) {
        if (auto* p = child->gameObject()->GetComponentInChildren<platform::ParticleSystem>(true)) {
            particles = p;
            break;
        }
    }
    ComputeVector();
}

void WindDirectional::ComputeVector() {
    float rotation = transform()->eulerAngles().z;
    float a = rotation * DEG_TO_RAD;
    // Rotation 0 with a windForce of 3 gives (3, 0), and rotation 90 gives about (0, 3). A
    // negative windForce turns the wind round.
    windVector = Vector2{std::cos(a) * windForce, std::sin(a) * windForce};
    std::ostringstream line;
    line << "ANGLES " << rotation << " x " << windVector.x << " y " << windVector.y;
    Log::D(line.str());
}

void WindDirectional::SetForce(float force) {
    windForce = force;
    ComputeVector();
}

bool WindDirectional::SetEnable(bool enabled) {
    if (particles)
        particles->SetEmitting(enabled);
    isEnabled = enabled;
    // Switching the trigger off delivers the ball's exit, which takes the push off.
    if (trigger)
        trigger->SetEnabled(enabled);
    return enabled;
}

bool WindDirectional::Switch() {
    return SetEnable(!isEnabled);
}

// The next SetForce brings the vector into line with the new rotation.
void WindDirectional::RotateFor(float angle) {
    platform::Vector3 e = transform()->localEulerAngles();
    e.z += angle;
    transform()->SetLocalEulerAngles(e);
}

// Looks on the collider's own object first, then on that of its rigidbody, so the collider may sit
// on a different object from the force. Null when neither has one, and both trigger handlers then
// do nothing.
platform::ConstantForce2D* WindDirectional::ForceOf(platform::Collider2D& ball) {
    if (auto* f = ball.GetComponent<platform::ConstantForce2D>())
        return f;
    platform::Rigidbody2D* rb = ball.attachedRigidbody();
    return rb ? rb->GetComponent<platform::ConstantForce2D>() : nullptr;
}

void WindDirectional::OnTriggerEnter2D(platform::Collider2D& other) {
    Log::D("On TRIGGER ENTER " + other.tag());
    // A second entry while a push is held is ignored: added_ has room for one vector, so a second
    // addition could not be taken off again.
    if (!other.CompareTag(Tags::BALL) || pushed_)
        return;
    platform::ConstantForce2D* force = ForceOf(other);
    if (!force)
        return;
    force->SetEnabled(true);
    force->force = force->force + windVector;
    pushed_ = force;
    // If SetForce changes the vector from (3, 0) to (5, 0) while the ball is inside, the exit
    // still subtracts 3 and leaves 0, not -2.
    added_ = windVector;
}

void WindDirectional::OnTriggerExit2D(platform::Collider2D& other) {
    Log::D("ON TRIGGER EXIT " + other.tag());
    if (!other.CompareTag(Tags::BALL))
        return;
    platform::ConstantForce2D* force = ForceOf(other);
    if (!force)
        return;
    // An exit with no matching push leaves the force's value alone, though the force is still
    // switched off below.
    if (pushed_.get() == force)
        force->force = force->force - added_;
    pushed_ = nullptr;
    added_ = Vector2{};
    force->SetEnabled(false);
}

// Solid contacts are only logged; the push depends on the trigger handlers alone.
void WindDirectional::OnCollisionEnter2D(const platform::Collision2D& collision) {
    if (collision.collider)
        Log::D("col Enter2d" + collision.collider->tag());
}

void WindDirectional::OnCollisionExit2D(const platform::Collision2D& collision) {
    if (collision.collider)
        Log::D("col Exit2d " + collision.collider->tag());
}

void WindDirectional::Report(nlohmann::json& state) const {
    nlohmann::json& wind = state["wind"];
    wind["areas"][gameObject()->name] = {{"isEnabled", isEnabled},
                                         {"windVector", {windVector.x, windVector.y}}};
    // The ball's entry is shared by all wind areas, so each report overwrites it with the same
    // ball's values.
    TheBall* ball = platform::FindObjectOfType<TheBall>();
    if (!ball)
        return;
    Vector2 v = ball->GetVelocity();
    nlohmann::json& b = wind["ball"];
    b["velocity"] = {v.x, v.y};
    if (auto* force = ball->GetComponent<platform::ConstantForce2D>()) {
        b["constantForce"] = {force->force.x, force->force.y};
        b["constantForceEnabled"] = force->enabled();
    }
}
