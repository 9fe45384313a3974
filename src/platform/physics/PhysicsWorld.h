#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Vector2.h"
#include "platform/physics/PhysicsDebugShape.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/physics/TransformChain.h"

class b2World;

namespace platform {

class Collider2D;
class Rigidbody2D;
class ConstantForce2D;
class ContactSnapshot;
class ContactRecorder;
struct ContactPair;

// The 2D physics of the engine: add it with engine.AddSystem<PhysicsWorld>().
// Each fixed step pushes Transforms moved by code to their bodies, steps Box2D,
// writes moving bodies back to their Transforms, takes the contact snapshot
// that IsTouching and the contact counts answer from, then delivers the
// trigger and collision messages (exits, then enters, then stays).
class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the current engine, or null when there is none.
    static PhysicsWorld* Current();

    // Units per second squared; (0, -9.81) unless set.
    Vector2 gravity() const;
    void SetGravity(Vector2 value);
    int velocityIterations = 8;
    int positionIterations = 3;

    void FixedStep(float dt) override;
    void SceneWillUnload() override;
    void SceneLoaded() override;

    // The first collider (lowest instance id) whose shape contains the point, or null.
    static Collider2D* OverlapPoint(Vector2 point);
    // Every collider whose shape contains the point, by instance id.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point);
    // Every collider overlapping the circle, by instance id.
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius);
    // The nearest non-trigger shape along the ray within `distance`.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance);

    // Every collider piece in world space (for a debug overlay).
    std::vector<PhysicsDebugShape> DebugShapes() const;
    // Runs `fn` now, or after the step when Box2D is busy stepping.
    void Defer(std::function<void()> fn);
    // Physics steps taken so far.
    uint64_t stepCount() const { return stepCount_; }

    // Component side (called by the physics components).
    void AddBody(Rigidbody2D* rb);
    // Without exits when the body is going away silently (destructor).
    void RemoveBody(Rigidbody2D* rb, bool sendExits = true);
    void AddCollider(Collider2D* c);
    // Without exits when the collider is going away silently (destructor).
    void RemoveCollider(Collider2D* c, bool sendExits = true);
    void RebuildCollider(Collider2D* c);
    void AddConstantForce(ConstantForce2D* f);
    void RemoveConstantForce(ConstantForce2D* f);
    void BodyTypeChanged(Rigidbody2D* rb);
    void BodySimulationChanged(Rigidbody2D* rb);
    // Pushes a Transform the body's owner just moved to the body, now.
    void SyncBodyNow(Rigidbody2D* rb);
    const ContactSnapshot& snapshot() const { return *snapshot_; }
    // Box2D makes no contacts unless a body is dynamic, so the world finds the
    // overlaps of kinematic bodies with triggers itself after each step: around
    // each kinematic body's own fixtures (what the step uses), or around every
    // trigger's box (slower where triggers span many static pieces). Both ways
    // give the same pairs, sorted and merged.
    enum class KinematicTriggerSearch { AroundKinematicBodies, AroundTriggers };
    std::vector<ContactPair> KinematicTriggerPairs(KinematicTriggerSearch how) const;
    // The Box2D world underneath (benches compare against it bare).
    b2World* box2d() const { return world_.get(); }

private:
    struct Event {
        enum class Kind { Enter, Stay, Exit };
        Kind kind;
        bool cancelled = false;
        Collider2D* a;
        Collider2D* b;
        Rigidbody2D* rbA;
        Rigidbody2D* rbB;
        uint64_t idA, idB;
        bool trigger;
        int pointCount;
        Vector2 points[2];
        Vector2 normal;
        Vector2 relativeVelocity;
    };

    void AdoptExisting();
    Rigidbody2D* NearestBody(const Collider2D* c) const;
    void SetAttachedBody(Collider2D* c, Rigidbody2D* rb);
    std::vector<Collider2D*> AttachedInOrder(const Rigidbody2D* rb) const;
    std::vector<ContactPair> TakeBodyContacts(const Rigidbody2D* rb);
    void CompactLists();
    void Attach(Collider2D* c);
    void Reattach(Collider2D* c);
    void BuildFixtures(Collider2D* c);
    void WakeBodiesUnder(const Collider2D* c);
    void DestroyFixtures(Collider2D* c);
    void SyncBody(Rigidbody2D* rb);
    void SyncCollider(Collider2D* c);
    void ApplyConstantForces();
    void PrepareMoves(float dt);
    void WriteBack();
    void RunDeferred();
    void TakeSnapshot();
    void AddBox2DContacts(std::vector<ContactPair>& next) const;
    void AddOverlapsAroundKinematicBodies(std::vector<ContactPair>& next);
    void SearchAroundKinematicBodies(std::vector<ContactPair>& next) const;
    // Something that can change what touches a kinematic body changed (a body or piece came or went, moved by
    // code or by velocity, changed type or state).
    void Touched() { ++worldRevision_; }
    void AddOverlapsAroundTriggers(std::vector<ContactPair>& next) const;
    void KeepFrozenContacts(std::vector<ContactPair>& next) const;
    Event MakeEvent(Event::Kind kind, const ContactPair& p) const;
    void EndContacts(std::vector<ContactPair> removed);
    void Deliver(std::vector<Event> events);
    void Dispatch(const Event& e);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactRecorder> recorder_;
    std::unique_ptr<ContactSnapshot> snapshot_;
    std::vector<ContactPair> scratch_;
    std::vector<Event> exitScratch_, enterScratch_, stayScratch_;  // the step's events, sorted by kind
    uint64_t worldRevision_ = 0;
    std::vector<ContactPair> kinematicOverlaps_;  // the last search's answer, for this revision
    uint64_t kinematicOverlapsRevision_ = 0;
    bool kinematicOverlapsKnown_ = false;
    // Bodies and colliders in the order they joined. A leaving one leaves a
    // hole (its slot is its index), and the holes are closed once they are
    // many, so that unloading a scene is linear and the order never changes.
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    size_t bodyHoles_ = 0;
    size_t colliderHoles_ = 0;
    // Per collider (same index): its object's chain up to the attached body's
    // object, or to the root when static. Kept apart and contiguous because it
    // is checked for every collider every step.
    std::vector<TransformChain> colliderChains_;
    std::vector<ConstantForce2D*> forces_;
    std::vector<std::function<void()>> deferred_;
    std::vector<Event>* dispatching_ = nullptr;  // the delivery under way, if any
    size_t dispatchIndex_ = 0;
    std::vector<Event> lateExits_;  // contacts ended by a receiver, delivered after its message
    int kinematicBodies_ = 0;
    uint64_t stepCount_ = 0;
    bool unloading_ = false;
    uint64_t seenMutations_ = ~uint64_t{0};
};

}  // namespace platform
