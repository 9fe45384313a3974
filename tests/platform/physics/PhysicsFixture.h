/*
 * Gives the physics tests an engine with a physics world, helpers that build balls, edges and
 * boxes, and a component that records the messages they receive. A test places objects, calls
 * Frames() to let the engine step the world, then reads the body, the collider or the recorded
 * messages.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace physics_test {

using namespace platform;

// Shorter than the 0.02 s physics step, so Frames(n) runs fewer than n steps.
constexpr float kFrame = 1.0f / 60.0f;

// Writes every physics message its object receives as "Kind:otherName".
class MessageLog : public Component {
    CF_COMPONENT(MessageLog)
public:
    std::vector<std::string> events;
    // Stay messages repeat for as long as an overlap lasts and would swamp events, so by default
    // they are just counted.
    bool keepStays = false;

    void OnTriggerEnter2D(Collider2D& o) override { Add("TriggerEnter", o.gameObject()); }
    void OnTriggerStay2D(Collider2D& o) override {
        ++triggerStays;
        if (keepStays)
            Add("TriggerStay", o.gameObject());
    }
    void OnTriggerExit2D(Collider2D& o) override { Add("TriggerExit", o.gameObject()); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        lastCollision = c;
        Add("CollisionEnter", c.gameObject());
    }
    void OnCollisionStay2D(const Collision2D&) override { ++collisionStays; }
    void OnCollisionExit2D(const Collision2D& c) override { Add("CollisionExit", c.gameObject()); }

    int triggerStays = 0;
    int collisionStays = 0;
    // A copy from the latest enter message; stay and exit leave it alone.
    Collision2D lastCollision;

private:
    void Add(const char* kind, GameObject* other) {
        events.push_back(std::string(kind) + ":" + (other ? other->name : "?"));
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    // The engine owns the world, so the pointer is good for the whole test.
    PhysicsTest() { world = engine.AddSystem<PhysicsWorld>(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }

    // Falls under gravity unless the test makes it kinematic or turns gravity off.
    GameObject* Ball(Vector2 at, float radius = 0.25f, const std::string& name = "Ball") {
        GameObject* go = GameObject::Create(name);
        go->tag = "Ball";
        go->transform()->SetPosition(at);
        go->AddComponent<Rigidbody2D>();
        go->AddComponent<CircleCollider2D>()->SetRadius(radius);
        go->AddComponent<MessageLog>();
        return go;
    }

    // Has no Rigidbody2D, so it is static scenery until a test adds one; the same goes for Box.
    GameObject* Edge(std::vector<Vector2> points, const std::string& name = "Ground") {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<EdgeCollider2D>()->SetPoints(std::move(points));
        go->AddComponent<MessageLog>();
        return go;
    }

    // The position is the centre: a box at y -0.5 with height 1 has its top at 0.
    GameObject* Box(Vector2 at, Vector2 size, bool trigger, const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetTrigger(trigger);
        go->AddComponent<MessageLog>();
        return go;
    }

    static MessageLog* Log(GameObject* go) { return go->GetComponent<MessageLog>(); }
    static Rigidbody2D* Body(GameObject* go) { return go->GetComponent<Rigidbody2D>(); }
    // Asks for the base class, so it works for circles, edges and boxes alike.
    static Collider2D* Col(GameObject* go) { return go->GetComponent<Collider2D>(); }

    Engine engine;
    PhysicsWorld* world = nullptr;
};

}  // namespace physics_test
