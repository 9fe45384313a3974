/*
 * Runs a Box2D world for the engine's bodies, colliders and constant forces. A fixed step pushes
 * transforms moved by code into Box2D, applies forces and requested moves, steps, writes poses
 * back, then compares the new contact pairs with the previous snapshot and delivers exit, enter
 * and stay messages. Objects sit in slot lists where a removed one leaves a null hole, so loops
 * over bodies and colliders must test for null. Changes asked for while Box2D is locked can wait
 * in deferred_, and Touched() accompanies changes that may outdate the cached kinematic overlaps.
 */
#include "platform/physics/PhysicsWorld.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/ConstantForce2D.h"
#include "platform/physics/ContactRecorder.h"
#include "platform/physics/ContactSnapshot.h"
#include "platform/physics/FixtureBuilder.h"
#include "platform/physics/Frame2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/Box2dConvert.h"

namespace platform {

namespace {

using box2d_convert::B2;
using box2d_convert::kDegPerRad;
using box2d_convert::V2;

b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

// Box2D offers user data only through a non-const accessor.
Collider2D* ColliderOf(const b2Fixture* f) {
    // The pointer is null for a fixture that was given no user data, so callers test the result.
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

Frame2D WorldFrame(const Transform* t) {
    return Frame2D::FromAffine(t->localToWorldMatrix());
}

template <class T>
void EraseOne(std::vector<T*>& v, T* x) {
    // The order of the remaining elements is kept, and a value not in the list is ignored.
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end())
        v.erase(it);
}

// Puts the lower id first, so a pair gets the same key whichever way round it was found: ids 9 and
// 4 give (4, 9). Flags, points and normal keep their defaults for the caller to fill in.
ContactPair Oriented(Collider2D* x, Collider2D* y) {
    ContactPair p;
    if (x->GetInstanceID() > y->GetInstanceID())
        std::swap(x, y);
    p.a = x;
    p.b = y;
    p.idA = x->GetInstanceID();
    p.idB = y->GetInstanceID();
    return p;
}

// Whether two shapes lie within Box2D's contact distance of each other (the
// test Box2D itself no longer makes once neither body is dynamic).
bool ShapesTouch(const b2Fixture* fa, const b2Fixture* fb) {
    const b2Transform& xa = fa->GetBody()->GetTransform();
    const b2Transform& xb = fb->GetBody()->GetTransform();
    const b2Shape* sa = fa->GetShape();
    const b2Shape* sb = fb->GetShape();
    // b2Distance is asked for the distance without radii, so both radii are added to the limit
    // here. Two balls of radius 0.5 count as touching while their centres are less than 1.005
    // apart, the last 0.005 being Box2D's slop.
    const float reach = sa->m_radius + sb->m_radius + b2_linearSlop;
    for (int32 i = 0; i < sa->GetChildCount(); ++i) {
        b2AABB boxA;
        sa->ComputeAABB(&boxA, xa, i);
        // The box grows by the slop as well; otherwise the cheap overlap test could reject a pair
        // that the exact distance test below would accept.
        boxA.lowerBound -= b2Vec2(b2_linearSlop, b2_linearSlop);
        boxA.upperBound += b2Vec2(b2_linearSlop, b2_linearSlop);
        for (int32 j = 0; j < sb->GetChildCount(); ++j) {
            b2AABB boxB;
            sb->ComputeAABB(&boxB, xb, j);
            if (!b2TestOverlap(boxA, boxB))
                continue;
            b2DistanceInput in;
            in.proxyA.Set(sa, i);
            in.proxyB.Set(sb, j);
            in.transformA = xa;
            in.transformB = xb;
            in.useRadii = false;
            b2SimplexCache cache;
            cache.count = 0;
            b2DistanceOutput out;
            b2Distance(&out, &cache, &in);
            if (out.distance < reach)
                return true;
        }
    }
    return false;
}

// Every fixture whose box meets the query's, handed to `fn` (called for each of
// a chain's pieces that meets it). The callable is held as it is: the queries
// run every physics step.
template <class F>
class FixtureQuery final : public b2QueryCallback {
public:
    explicit FixtureQuery(F fn) : fn_(std::move(fn)) {}
    // Returning true keeps the query going; false would end it at the first fixture.
    bool ReportFixture(b2Fixture* fixture) override {
        fn_(fixture);
        return true;
    }

private:
    F fn_;
};

class ClosestRay : public b2RayCastCallback {
public:
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        // A result of -1 tells Box2D to ignore this fixture and carry on, so triggers never block
        // a ray.
        if (fixture->IsSensor() || !ColliderOf(fixture))
            return -1.0f;
        hit.collider = ColliderOf(fixture);
        hit.point = V2(point);
        hit.normal = V2(normal);
        hit.fraction = fraction;
        // Returning the fraction cuts the ray at this hit. Fixtures reported later can then only
        // be nearer, so the last hit stored is the closest one.
        return fraction;
    }
    RaycastHit2D hit;
};

// Sorting by id makes the order repeatable and puts repeated pointers side by side, where unique
// can drop them. A collider with several fixtures or chain pieces is otherwise listed more than
// once.
void SortById(std::vector<Collider2D*>& v) {
    std::sort(v.begin(), v.end(),
              [](Collider2D* x, Collider2D* y) { return x->GetInstanceID() < y->GetInstanceID(); });
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

}  // namespace

// ---- life ----

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      recorder_(std::make_unique<ContactRecorder>()),
      snapshot_(std::make_unique<ContactSnapshot>()) {
    // Box2D keeps a plain pointer to the listener, so recorder_ has to stay alive while the world
    // steps.
    world_->SetContactListener(recorder_.get());
    AdoptExisting();
}

PhysicsWorld::~PhysicsWorld() {
    // Objects may outlive the world, so their pointers into it are cleared before it is freed.
    // Fixtures and bodies are not destroyed one by one, because resetting world_ frees them all.
    // No exit messages are sent from here.
    for (Collider2D* c : colliders_) {
        if (!c)
            continue;
        c->world_ = nullptr;
        c->body_ = nullptr;
        c->rigidbody_ = nullptr;
        c->fixtures_.clear();
    }
    for (Rigidbody2D* rb : bodies_) {
        if (!rb)
            continue;
        rb->world_ = nullptr;
        rb->body_ = nullptr;
        rb->attached_.clear();
    }
    for (ConstantForce2D* f : forces_) f->world_ = nullptr;
    world_.reset();
}

PhysicsWorld* PhysicsWorld::Current() {
    Engine* e = Engine::Current();
    return e ? e->GetSystem<PhysicsWorld>() : nullptr;
}

// Registers components that were enabled before this world existed. Something already registered
// is harmless to meet again, since the Add methods return when world_ is set.
void PhysicsWorld::AdoptExisting() {
    Engine* e = Engine::Current();
    if (!e)
        return;
    // Bodies first, so colliders find them.
    for (int pass = 0; pass < 2; ++pass) {
        for (auto& go : e->objects()) {
            if (!go->IsAlive())
                continue;
            for (auto& c : go->components()) {
                if (!c->IsAlive() || !c->onEnableCalled())
                    continue;
                if (pass == 0) {
                    if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()))
                        AddBody(rb);
                    continue;
                }
                if (auto* col = dynamic_cast<Collider2D*>(c.get()))
                    AddCollider(col);
                if (auto* f = dynamic_cast<ConstantForce2D*>(c.get()))
                    AddConstantForce(f);
            }
        }
    }
}

Vector2 PhysicsWorld::gravity() const {
    return V2(world_->GetGravity());
}

void PhysicsWorld::SetGravity(Vector2 value) {
    world_->SetGravity(B2(value));
    // A sleeping body is not integrated, so without waking it would stay where it is under the new
    // gravity.
    for (Rigidbody2D* rb : bodies_)
        if (rb && rb->body_)
            rb->body_->SetAwake(true);
}

// While this flag is set, EndContacts drops its exits, so tearing down a scene does not send
// messages to objects that are going away with it.
void PhysicsWorld::SceneWillUnload() {
    unloading_ = true;
}

void PhysicsWorld::SceneLoaded() {
    unloading_ = false;
}

// Box2D forbids creating, destroying or moving bodies while it is stepping. Outside a step the
// function runs before Defer returns; inside one it waits for RunDeferred. State may change during
// that wait, which is why the functions passed in check world_ again when they run.
void PhysicsWorld::Defer(std::function<void()> fn) {
    if (world_->IsLocked()) {
        deferred_.push_back(std::move(fn));
        return;
    }
    fn();
}

void PhysicsWorld::RunDeferred() {
    while (!deferred_.empty()) {
        std::vector<std::function<void()>> batch;
        // The batch is swapped out first because a function may call Defer and grow deferred_
        // during the loop. The outer loop then picks up whatever was added.
        batch.swap(deferred_);
        for (auto& fn : batch) fn();
    }
}

// ---- bodies ----

void PhysicsWorld::AddBody(Rigidbody2D* rb) {
    if (rb->world_)
        return;
    if (world_->IsLocked()) {
        Defer([this, rb] { AddBody(rb); });
        return;
    }
    Transform* t = rb->transform();
    Frame2D m = WorldFrame(t);
    float angle = m.Angle();
    b2BodyDef def;
    def.type = ToB2(rb->bodyType_);
    // Position and angle come from the world matrix, so a body below a moved or turned parent
    // starts in the right place. The velocities are the stored base ones, which RemoveBody fills
    // in, so a body taken out and added again carries on with its old motion.
    def.position = B2(m.t);
    def.angle = angle;
    def.linearVelocity = B2(rb->baseVelocity_);
    def.angularVelocity = rb->baseAngularVelocity_;
    def.linearDamping = rb->drag_;
    def.angularDamping = rb->angularDrag_;
    def.gravityScale = rb->gravityScale_;
    def.fixedRotation = rb->freezeRotation_;
    def.enabled = rb->simulated_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    rb->world_ = this;
    rb->body_ = world_->CreateBody(&def);
    Touched();
    rb->chain_.Capture(t, nullptr);
    // Seen from its own position and angle, the matrix leaves just scale and shear. An object
    // scaled by 2 and turned 90 degrees has the linear part [0 -2; 2 0], which becomes [2 0; 0 2]
    // here. SyncBody compares against this to tell a resize from a plain move.
    rb->scaleFrame_ = m.RelativeTo(m.t, angle);
    rb->lastPosition_ = m.t;
    rb->lastAngle_ = angle;
    rb->slot_ = bodies_.size();
    bodies_.push_back(rb);

    // Colliders already below it move over to the new body, in the order they
    // joined the world.
    std::vector<Collider2D*> below;
    // A collider with another body nearer to it in the hierarchy keeps that body, because
    // NearestBody then returns the one it already has. The candidates are collected before any is
    // moved.
    for (Collider2D* c : rb->gameObject()->GetComponentsInChildren<Collider2D>(true))
        if (c->world_ == this && NearestBody(c) != c->rigidbody_)
            below.push_back(c);
    std::sort(below.begin(), below.end(), [](const Collider2D* x, const Collider2D* y) { return x->slot_ < y->slot_; });
    for (Collider2D* c : below) Reattach(c);
    rb->ApplyMassSettings();
}

void PhysicsWorld::RemoveBody(Rigidbody2D* rb, bool sendExits) {
    if (rb->world_ != this)
        return;
    // Contacts are taken first because they are matched through each collider's rigidbody_, which
    // the loop below clears.
    std::vector<ContactPair> removed = TakeBodyContacts(rb);

    std::vector<Collider2D*> orphans = AttachedInOrder(rb);
    // Fixtures go before the body does: DestroyBody would free them as well and leave dangling
    // pointers in fixtures_. The loop runs over a copy, since SetAttachedBody erases from
    // attached_ as it goes.
    for (Collider2D* c : orphans) {
        DestroyFixtures(c);
        SetAttachedBody(c, nullptr);
    }
    if (rb->body_) {
        // The velocity has to be read before the body is destroyed; AddBody gives it back if the
        // component returns.
        rb->baseVelocity_ = V2(rb->body_->GetLinearVelocity());
        rb->baseAngularVelocity_ = rb->body_->GetAngularVelocity();
        world_->DestroyBody(rb->body_);
        Touched();
    }
    rb->body_ = nullptr;
    rb->world_ = nullptr;
    rb->chain_.Clear();
    bodies_[rb->slot_] = nullptr;
    ++bodyHoles_;
    CompactLists();

    if (sendExits)
        EndContacts(std::move(removed));
    // Colliders whose object stays active fall back to a parent body or become
    // static; those going away with it are left for their own removal.
    for (Collider2D* c : orphans)
        if (sendExits && c->world_ == this && c->isActiveAndEnabled() && !c->gameObject()->beingDestroyed())
            Attach(c);
}

// The pointer is checked inside the deferred function, as the body may have left by the time it
// runs. Velocity is read back after SetType because Box2D zeroes it for a static body, and a move
// still in progress is forgotten so that PrepareMoves does not restore an outdated velocity.
void PhysicsWorld::BodyTypeChanged(Rigidbody2D* rb) {
    Defer([this, rb] {
        if (rb->world_ != this || !rb->body_)
            return;
        b2Body* b = rb->body_;
        Touched();
        b->SetType(ToB2(rb->bodyType_));
        // Box2D dropped the body's contacts; a disable/enable makes it look for
        // them at the start of the next step instead of one step late.
        if (b->IsEnabled()) {
            b->SetEnabled(false);
            b->SetEnabled(true);
        }
        rb->movedByVelocity_ = false;
        rb->baseVelocity_ = V2(b->GetLinearVelocity());
        rb->ApplyMassSettings();
    });
}

void PhysicsWorld::BodySimulationChanged(Rigidbody2D* rb) {
    Defer([this, rb] {
        if (rb->world_ != this || !rb->body_)
            return;
        Touched();
        if (rb->simulated_) {
            rb->body_->SetEnabled(true);
            return;
        }
        // Taking the pairs out of the snapshot sends their exits now and keeps the next
        // TakeSnapshot from finding them gone and sending a second exit. Enabling needs no such
        // work: the next step finds the contacts and reports them as enters.
        std::vector<ContactPair> removed = TakeBodyContacts(rb);
        rb->body_->SetEnabled(false);
        EndContacts(std::move(removed));
    });
}

void PhysicsWorld::SyncBodyNow(Rigidbody2D* rb) {
    Defer([this, rb] {
        if (rb->world_ == this)
            SyncBody(rb);
    });
}

// ---- colliders ----

Rigidbody2D* PhysicsWorld::NearestBody(const Collider2D* c) const {
    // The search starts at the collider's own object and goes up through its parents. A body that
    // is not in this world yet, for example one whose AddBody is still deferred, is passed over,
    // and its colliders move to it once it joins.
    for (const Transform* t = c->transform(); t; t = t->parent()) {
        Rigidbody2D* rb = t->gameObject()->GetComponent<Rigidbody2D>();
        if (rb && rb->world_ == this && rb->body_)
            return rb;
    }
    return nullptr;
}

// Both directions of the link change together here: rigidbody_ on the collider and attached_ on
// the body. Fixtures are not touched, so callers destroy or build those themselves.
void PhysicsWorld::SetAttachedBody(Collider2D* c, Rigidbody2D* rb) {
    if (c->rigidbody_ == rb)
        return;
    if (c->rigidbody_)
        EraseOne(c->rigidbody_->attached_, c);
    c->rigidbody_ = rb;
    if (rb)
        rb->attached_.push_back(c);
}

// Attaching again moves a collider to the end of attached_, so that list does not keep joining
// order. Sorting by slot restores it, and handing out a copy lets callers detach or reattach while
// they loop.
std::vector<Collider2D*> PhysicsWorld::AttachedInOrder(const Rigidbody2D* rb) const {
    std::vector<Collider2D*> out = rb->attached_;
    std::sort(out.begin(), out.end(), [](const Collider2D* x, const Collider2D* y) { return x->slot_ < y->slot_; });
    return out;
}

std::vector<ContactPair> PhysicsWorld::TakeBodyContacts(const Rigidbody2D* rb) {
    std::vector<ContactPair> taken;
    // The erase keeps the remaining pairs in order, so the snapshot stays sorted for the next
    // comparison. A pair with both colliders on this body is taken once.
    std::erase_if(snapshot_->mutablePairs(), [rb, &taken](const ContactPair& p) {
        if (p.a->rigidbody_ != rb && p.b->rigidbody_ != rb)
            return false;
        taken.push_back(p);
        return true;
    });
    return taken;
}

void PhysicsWorld::CompactLists() {
    // Closing the holes renumbers what follows them: done once they make up
    // half the list, so each leave costs a constant on average.
    if (colliderHoles_ > 16 && colliderHoles_ * 2 > colliders_.size()) {
        size_t out = 0;
        for (size_t i = 0; i < colliders_.size(); ++i) {
            if (!colliders_[i])
                continue;
            colliders_[out] = colliders_[i];
            // The chain at an index belongs to the collider at the same index, so both move
            // together and slot_ is updated with them. Relative order is kept, so sorting by slot
            // still gives joining order.
            colliderChains_[out] = std::move(colliderChains_[i]);
            colliders_[out]->slot_ = out;
            ++out;
        }
        colliders_.resize(out);
        colliderChains_.resize(out);
        colliderHoles_ = 0;
    }
    if (bodyHoles_ > 16 && bodyHoles_ * 2 > bodies_.size()) {
        std::erase(bodies_, nullptr);
        for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->slot_ = i;
        bodyHoles_ = 0;
    }
}

void PhysicsWorld::AddCollider(Collider2D* c) {
    if (c->world_)
        return;
    c->world_ = this;
    // The slot is assigned at once even if attaching has to wait, so colliders keep the order in
    // which they were added.
    c->slot_ = colliders_.size();
    colliders_.push_back(c);
    colliderChains_.emplace_back();
    Defer([this, c] {
        // By the time this runs the collider may have been removed, or a body added meanwhile may
        // have attached it already. A second Attach would create its fixtures twice.
        if (c->world_ == this && !c->body_)
            Attach(c);
    });
}

void PhysicsWorld::RemoveCollider(Collider2D* c, bool sendExits) {
    if (c->world_ != this)
        return;
    // The pairs hold raw pointers to the collider, so they leave the snapshot before anything else
    // happens. Messages come last, when the lists are consistent again, because receivers may call
    // back into the world.
    std::vector<ContactPair> removed = snapshot_->RemoveAll(c);
    DestroyFixtures(c);
    SetAttachedBody(c, nullptr);
    c->world_ = nullptr;
    colliders_[c->slot_] = nullptr;
    colliderChains_[c->slot_].Clear();
    ++colliderHoles_;
    CompactLists();
    if (sendExits)
        EndContacts(std::move(removed));
}

void PhysicsWorld::RebuildCollider(Collider2D* c) {
    Defer([this, c] {
        if (c->world_ == this)
            Reattach(c);
    });
}

// The snapshot is left alone, so a pair that still touches after the rebuild continues with a stay
// at the next step instead of an exit and a new enter. The collider must have its slot already,
// since Attach writes to its chain.
void PhysicsWorld::Reattach(Collider2D* c) {
    DestroyFixtures(c);
    Attach(c);
}

void PhysicsWorld::Attach(Collider2D* c) {
    Transform* t = c->transform();
    Frame2D m = WorldFrame(t);
    Rigidbody2D* rb = NearestBody(c);
    SetAttachedBody(c, rb);
    if (rb) {
        Frame2D bodyFrame = WorldFrame(rb->transform());
        // The fixtures join the body's b2Body, which this collider does not own, so
        // DestroyFixtures will remove the fixtures and leave the body.
        c->body_ = rb->body_;
        c->ownBody_ = false;
        colliderChains_[c->slot_].Capture(t, rb->transform());
        // Shapes are built in the body's space. For a body at (3, 0) turned 90 degrees and a
        // collider at (4, 1), the translation becomes (1, -1). The collider's own rotation and
        // scale stay in the linear part and are built into the shape.
        c->shapeFrame_ = m.RelativeTo(bodyFrame.t, bodyFrame.Angle());
    } else {
        float angle = m.Angle();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = B2(m.t);
        def.angle = angle;
        // Without a body above it, the collider gets a static b2Body of its own, placed at its
        // pose; what remains in shapeFrame_ is scale and shear.
        c->body_ = world_->CreateBody(&def);
        c->ownBody_ = true;
        colliderChains_[c->slot_].Capture(t, nullptr);
        c->shapeFrame_ = m.RelativeTo(m.t, angle);
    }
    BuildFixtures(c);
    WakeBodiesUnder(c);
}

// Box2D updates no contact between a static shape and a sleeping body: a
// trigger enabled, grown or rebuilt over a ball at rest would never touch it
// (no enter; after a rebuild, an exit).
void PhysicsWorld::WakeBodiesUnder(const Collider2D* c) {
    for (b2Fixture* f : c->fixtures_) {
        for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            FixtureQuery query([c](b2Fixture* g) {
                b2Body* gb = g->GetBody();
                // Static bodies never move, and the collider's own body does not collide with
                // itself, so neither needs waking.
                if (gb != c->body_ && gb->GetType() != b2_staticBody)
                    gb->SetAwake(true);
            });
            world_->QueryAABB(&query, f->GetAABB(child));
        }
    }
}

void PhysicsWorld::BuildFixtures(Collider2D* c) {
    b2FixtureDef def;
    def.friction = c->friction_;
    def.restitution = c->bounciness_;
    // A negative or NaN density becomes zero, which Box2D accepts.
    def.density = c->density_ > 0.0f ? c->density_ : 0.0f;
    def.isSensor = c->isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(c);
    Touched();
    FixtureBuilder builder(c->body_, def, c->shapeFrame_, c->fixtures_);
    // The collider calls back into the builder with its local geometry, and the builder appends to
    // fixtures_. The list may stay empty when the shape is too small, so body_ being set does not
    // mean that fixtures exist.
    c->DescribeShape(builder);
    if (c->rigidbody_)
        c->rigidbody_->ApplyMassSettings();
}

void PhysicsWorld::DestroyFixtures(Collider2D* c) {
    if (!c->body_)
        return;
    Touched();
    for (b2Fixture* f : c->fixtures_) c->body_->DestroyFixture(f);
    c->fixtures_.clear();
    // A collider's own static body goes with its fixtures; a shared one stays and has its mass
    // settings applied again. The early return on a null body_ makes a repeated call harmless. The
    // link to rigidbody_ is kept for the caller to change.
    if (c->ownBody_) {
        world_->DestroyBody(c->body_);
    } else if (c->rigidbody_) {
        c->rigidbody_->ApplyMassSettings();
    }
    c->body_ = nullptr;
    c->ownBody_ = false;
}

void PhysicsWorld::AddConstantForce(ConstantForce2D* f) {
    if (f->world_)
        return;
    f->world_ = this;
    forces_.push_back(f);
}

void PhysicsWorld::RemoveConstantForce(ConstantForce2D* f) {
    if (f->world_ != this)
        return;
    f->world_ = nullptr;
    EraseOne(forces_, f);
}

// ---- the step ----

void PhysicsWorld::FixedStep(float dt) {
    // Waiting changes go first, so that the transforms and bodies handled below are up to date.
    RunDeferred();
    kinematicBodies_ = 0;
    // Nothing moved by code since the last write-back: no transform to push.
    bool moved = Transform::MutationCount() != seenMutations_;
    // Bodies are synced before colliders. A changed scale already reattaches a body's colliders
    // and captures their chains again, so the second loop does not have to repeat that work.
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody2D* rb = bodies_[i];
        if (!rb)
            continue;
        if (moved)
            SyncBody(rb);
        if (rb->body_ && rb->body_->IsEnabled() && rb->body_->GetType() == b2_kinematicBody)
            ++kinematicBodies_;
    }
    if (moved) {
        for (size_t i = 0; i < colliderChains_.size(); ++i)
            if (colliders_[i] && colliderChains_[i].Changed())
                SyncCollider(colliders_[i]);
    }
    ApplyConstantForces();
    // Moves come after syncing because their velocity is worked out from the body's current
    // position.
    PrepareMoves(dt);

    recorder_->Clear();
    world_->Step(dt, velocityIterations, positionIterations);
    ++stepCount_;
    // The lock is gone once Step returns, so changes asked for during it take effect before poses
    // are written back and contacts are collected.
    RunDeferred();

    WriteBack();
    // The count is stored after WriteBack, so the world's own writes do not look like moves by
    // code. It is stored before the messages go out, so a transform changed by a receiver is
    // noticed in the next step.
    seenMutations_ = Transform::MutationCount();
    TakeSnapshot();
}

void PhysicsWorld::SyncBody(Rigidbody2D* rb) {
    if (!rb->body_ || !rb->chain_.Changed())
        return;
    Transform* t = rb->transform();
    Frame2D m = WorldFrame(t);
    float angle = m.Angle();
    b2Body* b = rb->body_;
    b->SetTransform(B2(m.t), angle);
    Touched();
    if (b->GetType() != b2_staticBody)
        b->SetAwake(true);
    // The pose is read back from Box2D because WriteBack compares with exact equality. Small
    // conversion differences would otherwise count as movement and rewrite the transform.
    rb->lastPosition_ = V2(b->GetPosition());
    rb->lastAngle_ = b->GetAngle();
    rb->chain_.Capture(t, nullptr);
    Frame2D scale = m.RelativeTo(m.t, angle);
    // Box2D bodies have no scale, so a new scale means new fixtures. A plain move or turn ends
    // here and keeps the existing ones.
    if (scale.NearlyEquals(rb->scaleFrame_))
        return;
    rb->scaleFrame_ = scale;
    for (Collider2D* c : AttachedInOrder(rb)) Reattach(c);
}

void PhysicsWorld::SyncCollider(Collider2D* c) {
    if (!c->body_)
        return;
    Touched();
    // A collider that was moved under another parent may now belong to a different body, or to
    // none. Attaching again also captures its chain and frame, so nothing below is needed in that
    // case.
    if (NearestBody(c) != c->rigidbody_) {
        Reattach(c);
        return;
    }
    Transform* t = c->transform();
    Frame2D m = WorldFrame(t);
    Frame2D shape;
    if (c->ownBody_) {
        float angle = m.Angle();
        c->body_->SetTransform(B2(m.t), angle);
        // Box2D wakes nothing for a static body moved; what rested on it must fall.
        for (b2ContactEdge* e = c->body_->GetContactList(); e; e = e->next) e->other->SetAwake(true);
        colliderChains_[c->slot_].Capture(t, nullptr);
        shape = m.RelativeTo(m.t, angle);
    } else {
        Frame2D bodyFrame = WorldFrame(c->rigidbody_->transform());
        colliderChains_[c->slot_].Capture(t, c->rigidbody_->transform());
        shape = m.RelativeTo(bodyFrame.t, bodyFrame.Angle());
    }
    // Moving a collider inside its body changes this frame, and so does rescaling it; fixtures
    // cannot be shifted in place, so they are rebuilt. A collider with its own static body that
    // was just moved keeps them.
    if (!shape.NearlyEquals(c->shapeFrame_))
        Reattach(c);
}

void PhysicsWorld::ApplyConstantForces() {
    for (ConstantForce2D* f : forces_) {
        if (!f->isActiveAndEnabled())
            continue;
        Rigidbody2D* rb = f->GetComponent<Rigidbody2D>();
        if (!rb || !rb->body_ || rb->body_->GetType() != b2_dynamicBody)
            continue;
        b2Body* b = rb->body_;
        // The relative force turns with the body: (0, 5) on a body turned 90 degrees pushes along
        // (-5, 0). The other force stays in world axes.
        b2Vec2 force = B2(f->force) + b2Mul(b->GetTransform().q, B2(f->relativeForce));
        // Applying a force here also wakes the body, so a zero force is skipped to let a resting
        // body sleep.
        if (force.LengthSquared() > 0.0f)
            b->ApplyForceToCenter(force, true);
        if (f->torque != 0.0f)
            b->ApplyTorque(f->torque, true);
    }
}

// Turns requested moves into velocities, so that the body sweeps along its path during the step
// and pushes what it meets. The velocity it had before is kept aside in the base fields and put
// back in the first step without a new request.
void PhysicsWorld::PrepareMoves(float dt) {
    for (Rigidbody2D* rb : bodies_) {
        if (!rb)
            continue;
        b2Body* b = rb->body_;
        if (!b)
            continue;
        const bool moving = rb->hasMoveTarget_ || rb->hasMoveRotation_;
        if (rb->movedByVelocity_ && !moving) {
            // A move lasts one step; then the body keeps the velocity it had.
            b->SetLinearVelocity(B2(rb->baseVelocity_));
            b->SetAngularVelocity(rb->baseAngularVelocity_);
            rb->movedByVelocity_ = false;
        }
        if (!moving || b->GetType() == b2_staticBody) {
            rb->hasMoveTarget_ = rb->hasMoveRotation_ = false;
            continue;
        }
        Touched();
        // When moves follow each other step after step, the first one saves the velocity. Saving
        // again would store the velocity of the move itself, and the body would drift on once the
        // moves end.
        if (!rb->movedByVelocity_) {
            rb->baseVelocity_ = V2(b->GetLinearVelocity());
            rb->baseAngularVelocity_ = b->GetAngularVelocity();
        }
        if (rb->hasMoveTarget_) {
            b2Vec2 delta = B2(rb->moveTarget_) - b->GetPosition();
            if (delta.Length() >= 0.99f * b2_maxTranslation) {
                // Box2D caps a step's travel; a longer move is a teleport.
                b->SetTransform(B2(rb->moveTarget_), b->GetAngle());
                b->SetLinearVelocity(B2(rb->baseVelocity_));
            } else {
                // A target 0.1 units away with a step of 0.02 seconds needs 5 units per second.
                // With Box2D's default cap of 2 units, the branch above takes over from 1.98 units
                // on.
                b->SetLinearVelocity((1.0f / dt) * delta);
            }
        }
        if (rb->hasMoveRotation_) {
            // The difference is not wrapped to half a turn, so a target of 350 degrees from 0
            // turns the long way. Large turns, like long moves, are set directly.
            float delta = rb->moveRotation_ - b->GetAngle();
            if (std::fabs(delta) >= 0.99f * b2_maxRotation) {
                b->SetTransform(b->GetPosition(), rb->moveRotation_);
            } else {
                b->SetAngularVelocity(delta / dt);
            }
        }
        b->SetAwake(true);
        rb->movedByVelocity_ = true;
        // Requests are used up here, so a move that should continue has to be asked for again
        // before the next step.
        rb->hasMoveTarget_ = rb->hasMoveRotation_ = false;
    }
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody2D* rb : bodies_) {
        if (!rb)
            continue;
        b2Body* b = rb->body_;
        if (!b || b->GetType() == b2_staticBody || !b->IsEnabled())
            continue;
        Vector2 p = V2(b->GetPosition());
        float a = b->GetAngle();
        // A body that did not move writes nothing. This leaves its transform untouched, along with
        // any small rounding difference between the transform and Box2D.
        if (p == rb->lastPosition_ && a == rb->lastAngle_)
            continue;
        Transform* t = rb->transform();
        if (!t->parent()) {
            Vector3 lp = t->localPosition();
            // Physics knows x and y alone, so z is read from the transform and written back
            // unchanged. The other two Euler angles are kept in the same way.
            t->SetLocalPosition({p.x, p.y, lp.z});
            Vector3 e = t->localEulerAngles();
            if (a != rb->lastAngle_)
                e.z = a * kDegPerRad;
            t->SetLocalEulerAngles(e);
        } else {
            // Below a parent the pose has to be written in world space, since Box2D's positions
            // are world positions.
            Vector3 wp = t->position();
            t->SetPosition({p.x, p.y, wp.z});
            if (a != rb->lastAngle_) {
                Vector3 e = t->eulerAngles();
                e.z = a * kDegPerRad;
                t->SetEulerAngles(e);
            }
        }
        rb->lastPosition_ = p;
        rb->lastAngle_ = a;
        rb->chain_.RefreshFirst();
    }
}

// ---- the snapshot ----

void PhysicsWorld::AddBox2DContacts(std::vector<ContactPair>& next) const {
    for (b2Contact* contact = world_->GetContactList(); contact; contact = contact->GetNext()) {
        // Box2D lists a contact as soon as the bounding boxes overlap, so the list also holds
        // pairs that do not touch.
        if (!contact->IsTouching())
            continue;
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        Collider2D* ca = ColliderOf(fa);
        Collider2D* cb = ColliderOf(fb);
        if (!ca || !cb)
            continue;
        ContactPair p = Oriented(ca, cb);
        p.trigger = fa->IsSensor() || fb->IsSensor();
        if (!p.trigger) {
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            // Box2D's normal points from fixture A to fixture B, while a pair's runs from the
            // lower id to the higher. It is flipped when the two orders differ: with A as id 9 and
            // B as id 4, (0, 1) becomes (0, -1).
            const float sign = p.a == ca ? 1.0f : -1.0f;
            p.normal = V2(wm.normal) * sign;
            p.pointCount = contact->GetManifold()->pointCount;
            for (int i = 0; i < p.pointCount; ++i) p.points[i] = V2(wm.points[i]);
        }
        // Two colliders with several fixtures can be added several times here; Normalize merges
        // them later.
        next.push_back(p);
    }
}

namespace {

// Whether `trigger`'s piece `child` overlaps any piece of `other`, tested with
// the trigger's shape first (the distance test is not exactly symmetric).
bool TriggerPieceOverlaps(const b2Fixture* trigger, int32 child, const b2Fixture* other) {
    // The stored boxes give a cheap rejection before the exact shape test, which matters for
    // chains with many pieces.
    const b2AABB& box = trigger->GetAABB(child);
    for (int32 k = 0; k < other->GetShape()->GetChildCount(); ++k) {
        if (!b2TestOverlap(box, other->GetAABB(k)))
            continue;
        if (b2TestOverlap(trigger->GetShape(), child, other->GetShape(), k, trigger->GetBody()->GetTransform(),
                          other->GetBody()->GetTransform()))
            return true;
    }
    return false;
}

// Whether any piece of the trigger `trigger` overlaps piece `child` of `other`.
bool TriggerOverlapsPiece(const b2Fixture* trigger, const b2Fixture* other, int32 child) {
    const b2AABB& box = other->GetAABB(child);
    for (int32 k = 0; k < trigger->GetShape()->GetChildCount(); ++k) {
        if (!b2TestOverlap(trigger->GetAABB(k), box))
            continue;
        if (b2TestOverlap(trigger->GetShape(), k, other->GetShape(), child, trigger->GetBody()->GetTransform(),
                          other->GetBody()->GetTransform()))
            return true;
    }
    return false;
}

}  // namespace

void PhysicsWorld::AddOverlapsAroundKinematicBodies(std::vector<ContactPair>& next) {
    // Box2D makes no contacts unless a body is dynamic; a kinematic body moved
    // by code through a trigger still has to enter and leave it. Searching
    // around the kinematic body's own pieces meets only its neighbours.
    // A kinematic body that moved by its velocity in the step moved without code.
    for (const Rigidbody2D* rb : bodies_) {
        const b2Body* kb = rb ? rb->body_ : nullptr;
        if (kb && kb->GetType() == b2_kinematicBody &&
            (kb->GetLinearVelocity() != b2Vec2_zero || kb->GetAngularVelocity() != 0.0f))
            Touched();
    }
    // The answer depends only on bodies that are not dynamic, on their places,
    // pieces and states: while none of them changed, it is the last step's.
    if (kinematicOverlapsKnown_ && kinematicOverlapsRevision_ == worldRevision_) {
        next.insert(next.end(), kinematicOverlaps_.begin(), kinematicOverlaps_.end());
        return;
    }
    // Pairs already in the list come from Box2D's contacts, so the cache copies just what is added
    // from this index on.
    const size_t from = next.size();
    SearchAroundKinematicBodies(next);
    kinematicOverlaps_.assign(next.begin() + static_cast<long>(from), next.end());
    kinematicOverlapsRevision_ = worldRevision_;
    kinematicOverlapsKnown_ = true;
}

void PhysicsWorld::SearchAroundKinematicBodies(std::vector<ContactPair>& next) const {
    for (const Rigidbody2D* rb : bodies_) {
        const b2Body* kb = rb ? rb->body_ : nullptr;
        if (!kb || !kb->IsEnabled() || kb->GetType() != b2_kinematicBody)
            continue;
        for (const b2Fixture* f = kb->GetFixtureList(); f; f = f->GetNext()) {
            Collider2D* mine = ColliderOf(f);
            if (!mine)
                continue;
            for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                FixtureQuery query([&](b2Fixture* g) {
                    const b2Body* gb = g->GetBody();
                    // Pairs with a dynamic body already come from Box2D's own contacts. Two solid
                    // shapes are left out too, because this search reports triggers and nothing
                    // else.
                    if (gb == kb || gb->GetType() == b2_dynamicBody || (!f->IsSensor() && !g->IsSensor()))
                        return;
                    Collider2D* other = ColliderOf(g);
                    if (!other)
                        return;
                    // Either shape may be the trigger, and one success is enough when both are.
                    // The trigger is passed first in both helpers, so the result does not depend
                    // on which side belongs to the kinematic body.
                    const bool overlaps = (f->IsSensor() && TriggerPieceOverlaps(f, child, g)) ||
                                          (g->IsSensor() && TriggerOverlapsPiece(g, f, child));
                    if (!overlaps)
                        return;
                    ContactPair p = Oriented(mine, other);
                    p.trigger = true;
                    next.push_back(p);
                });
                world_->QueryAABB(&query, f->GetAABB(child));
            }
        }
    }
}

// Both searches end in the same sorted form without duplicates, so their results can be compared
// element by element. The cache and the snapshot are not touched.
std::vector<ContactPair> PhysicsWorld::KinematicTriggerPairs(KinematicTriggerSearch how) const {
    std::vector<ContactPair> out;
    if (how == KinematicTriggerSearch::AroundKinematicBodies) {
        SearchAroundKinematicBodies(out);
    } else {
        AddOverlapsAroundTriggers(out);
    }
    ContactSnapshot::Normalize(out);
    return out;
}

void PhysicsWorld::AddOverlapsAroundTriggers(std::vector<ContactPair>& next) const {
    // Each trigger's box is searched; a trigger laid along the ground meets
    // every ground piece under it, so this is kept only as the reference the
    // search around kinematic bodies is checked against.
    for (Collider2D* trigger : colliders_) {
        if (!trigger || !trigger->isTrigger_ || trigger->fixtures_.empty() || !trigger->body_->IsEnabled())
            continue;
        const b2Body* tb = trigger->body_;
        if (tb->GetType() == b2_dynamicBody)
            continue;
        for (b2Fixture* f : trigger->fixtures_) {
            for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                const b2AABB box = f->GetAABB(child);
                FixtureQuery query([&](b2Fixture* g) {
                    const b2Body* gb = g->GetBody();
                    Collider2D* other = ColliderOf(g);
                    if (gb == tb || !other || other == trigger)
                        return;
                    if (gb->GetType() == b2_dynamicBody)
                        return;
                    // Two static colliders never produce a message, even if one is a trigger, so
                    // at least one side has to be kinematic here.
                    if (gb->GetType() == b2_staticBody && tb->GetType() == b2_staticBody)
                        return;
                    for (int32 k = 0; k < g->GetShape()->GetChildCount(); ++k) {
                        if (!b2TestOverlap(box, g->GetAABB(k)))
                            continue;
                        if (!b2TestOverlap(f->GetShape(), child, g->GetShape(), k, tb->GetTransform(),
                                           gb->GetTransform()))
                            continue;
                        ContactPair p = Oriented(trigger, other);
                        p.trigger = true;
                        next.push_back(p);
                        // One overlapping piece settles it for this fixture, so the remaining
                        // pieces are not tested.
                        return;
                    }
                });
                world_->QueryAABB(&query, box);
            }
        }
    }
}

void PhysicsWorld::KeepFrozenContacts(std::vector<ContactPair>& next) const {
    // A ball frozen as kinematic still rests where it lay: Box2D dropped its
    // contacts on the type change and never remakes kinematic–static ones, so
    // the snapshot keeps them while the shapes stay within contact distance.
    const size_t fresh = next.size();
    for (const ContactPair& old : snapshot_->pairs()) {
        if (old.trigger)
            continue;
        // The search covers just the sorted part that was there at the start. Pairs appended by
        // this loop lie behind it, which is why the caller normalizes the list again.
        if (std::binary_search(next.begin(), next.begin() + static_cast<long>(fresh), old))
            continue;
        const b2Body* ba = old.a->body_;
        const b2Body* bb = old.b->body_;
        // Old pairs can be followed to their colliders because removing a collider takes its pairs
        // out of the snapshot. A collider that is not attached right now has no body and is
        // skipped.
        if (!ba || !bb || !ba->IsEnabled() || !bb->IsEnabled())
            continue;
        // With a dynamic body Box2D decides for itself: if it reports no contact, the contact is
        // over and the old pair must not be kept.
        if (ba->GetType() == b2_dynamicBody || bb->GetType() == b2_dynamicBody)
            continue;
        if (ba->GetType() == b2_staticBody && bb->GetType() == b2_staticBody)
            continue;
        bool touching = false;
        for (const b2Fixture* fa : old.a->fixtures_)
            for (const b2Fixture* fb : old.b->fixtures_)
                if (!touching && ShapesTouch(fa, fb))
                    touching = true;
        if (touching)
            next.push_back(old);
    }
}

// Everything is copied, including the bodies attached at this moment, so the event stays usable
// after its pair has left the snapshot.
PhysicsWorld::Event PhysicsWorld::MakeEvent(Event::Kind kind, const ContactPair& p) const {
    Event e;
    e.kind = kind;
    e.a = p.a;
    e.b = p.b;
    e.rbA = p.a->rigidbody_;
    e.rbB = p.b->rigidbody_;
    e.idA = p.idA;
    e.idB = p.idB;
    e.trigger = p.trigger;
    e.pointCount = p.pointCount;
    e.points[0] = p.points[0];
    e.points[1] = p.points[1];
    e.normal = p.normal;
    e.relativeVelocity = p.relativeVelocity;
    return e;
}

void PhysicsWorld::TakeSnapshot() {
    std::vector<ContactPair>& next = scratch_;
    next.clear();
    AddBox2DContacts(next);
    if (kinematicBodies_ > 0)
        AddOverlapsAroundKinematicBodies(next);
    ContactSnapshot::Normalize(next);
    // Neither search can find anything without a kinematic body, so the usual case pays for one
    // sort. KeepFrozenContacts needs a sorted list to search, hence one Normalize before it and
    // another after.
    if (kinematicBodies_ > 0) {
        KeepFrozenContacts(next);
        ContactSnapshot::Normalize(next);
    }

    const std::vector<ContactPair>& old = snapshot_->pairs();
    // Kept between steps for their room (the step's contacts are sorted into them, then copied out).
    std::vector<Event>& exits = exitScratch_;
    std::vector<Event>& enters = enterScratch_;
    std::vector<Event>& stays = stayScratch_;
    exits.clear();
    enters.clear();
    stays.clear();
    size_t i = 0, j = 0;
    auto velocityOf = [](const Collider2D* c) {
        return c->body_ ? V2(c->body_->GetLinearVelocity()) : Vector2{};
    };
    // Walks both sorted lists side by side. Old pairs (1,2) and (3,4) against new pairs (1,2) and
    // (2,5) give a stay for (1,2), an enter for (2,5) and an exit for (3,4).
    while (i < old.size() || j < next.size()) {
        if (j == next.size() || (i < old.size() && old[i] < next[j])) {
            exits.push_back(MakeEvent(Event::Kind::Exit, old[i++]));
            continue;
        }
        ContactPair& n = next[j++];
        const bool known = i < old.size() && old[i].SameKey(n);
        // A pair that changed between trigger and solid counts as two contacts: it gets an exit of
        // the old kind and an enter of the new, so receivers see matching messages for both.
        if (known && old[i].trigger == n.trigger) {
            n.relativeVelocity = velocityOf(n.a) - velocityOf(n.b);
            stays.push_back(MakeEvent(Event::Kind::Stay, n));
            ++i;
            continue;
        }
        if (known)
            exits.push_back(MakeEvent(Event::Kind::Exit, old[i++]));
        // Velocities read now are those after the collision was solved, so the recorder's value is
        // preferred for a new contact. The difference of the present velocities is the fallback
        // when the recorder has no entry.
        if (!recorder_->Find(n.a, n.b, n.relativeVelocity))
            n.relativeVelocity = velocityOf(n.a) - velocityOf(n.b);
        enters.push_back(MakeEvent(Event::Kind::Enter, n));
    }
    // The new pairs are in place before messages go out, so receivers that ask about contacts see
    // the present state. The old vector becomes scratch_ and lends its memory to the next step.
    snapshot_->mutablePairs().swap(next);

    std::vector<Event> events;
    // Exits are sent first, then enters, then stays, each group in id order.
    events.reserve(exits.size() + enters.size() + stays.size());
    events.insert(events.end(), exits.begin(), exits.end());
    events.insert(events.end(), enters.begin(), enters.end());
    events.insert(events.end(), stays.begin(), stays.end());
    if (!events.empty())
        Deliver(std::move(events));
}

// ---- messages ----

void PhysicsWorld::EndContacts(std::vector<ContactPair> removed) {
    if (removed.empty() || unloading_)
        return;
    std::vector<Event> exits;
    for (const ContactPair& p : removed) {
        // A pair whose enter is still waiting in this delivery never began for its receivers.
        bool cancelled = false;
        if (dispatching_) {
            // The search starts after the event being delivered. An enter that is being sent right
            // now counts as begun and gets its exit, while one further back is cancelled and
            // neither message is sent.
            for (size_t k = dispatchIndex_ + 1; k < dispatching_->size(); ++k) {
                Event& e = (*dispatching_)[k];
                if (e.kind == Event::Kind::Enter && e.idA == p.idA && e.idB == p.idB && !e.cancelled) {
                    e.cancelled = true;
                    cancelled = true;
                }
            }
        }
        if (!cancelled)
            exits.push_back(MakeEvent(Event::Kind::Exit, p));
    }
    if (exits.empty())
        return;
    if (dispatching_) {
        // Ended by a receiver: both sides first finish the message under way.
        lateExits_.insert(lateExits_.end(), exits.begin(), exits.end());
        return;
    }
    Deliver(std::move(exits));
}

void PhysicsWorld::Deliver(std::vector<Event> events) {
    // While this pointer is set, EndContacts adds to lateExits_ instead of starting a second
    // delivery inside this one. It also lets EndContacts cancel events that are still waiting.
    dispatching_ = &events;
    for (dispatchIndex_ = 0; dispatchIndex_ < events.size(); ++dispatchIndex_) {
        Event e = events[dispatchIndex_];
        if (!e.cancelled)
            Dispatch(e);
        if (lateExits_.empty())
            continue;
        // Late exits go directly behind the current event, ahead of the waiting ones. If event 3
        // of 10 ends two contacts, their exits become events 4 and 5, and the loop reaches them
        // next.
        events.insert(events.begin() + static_cast<long>(dispatchIndex_) + 1, lateExits_.begin(),
                      lateExits_.end());
        lateExits_.clear();
    }
    dispatching_ = nullptr;
    dispatchIndex_ = 0;
}

namespace {

template <class F>
void SendToObject(GameObject* go, F&& fn) {
    if (!go)
        return;
    const auto& comps = go->components();
    // The size is read anew on each round because a receiver may add components to this object
    // while the loop runs; an iterator could be left dangling by that.
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (c && c->IsAlive())
            fn(c);
    }
}

// The collider's object, then its body's object when that is another one.
template <class F>
void SendToSide(Collider2D* self, Rigidbody2D* rb, F&& fn) {
    GameObject* go = self->gameObject();
    SendToObject(go, fn);
    // When collider and body share an object, the second send is skipped, so its components get
    // the message once.
    if (rb && rb->gameObject() != go)
        SendToObject(rb->gameObject(), fn);
}

Collision2D CollisionFor(bool forA, Collider2D* a, Collider2D* b, Rigidbody2D* rbA, Rigidbody2D* rbB,
                         Vector2 normalAB, Vector2 relAB, int pointCount, const Vector2* points) {
    Collision2D c;
    c.collider = forA ? b : a;
    c.otherCollider = forA ? a : b;
    c.rigidbody = forA ? rbB : rbA;
    c.otherRigidbody = forA ? rbA : rbB;
    // From the other collider towards the receiver.
    c.normal = forA ? -normalAB : normalAB;
    c.relativeVelocity = forA ? relAB : -relAB;
    c.contactCount = pointCount;
    for (int i = 0; i < pointCount; ++i) c.contacts[i] = {points[i], c.normal};
    return c;
}

}  // namespace

void PhysicsWorld::Dispatch(const Event& e) {
    // A contact ended by an earlier receiver sends nothing more but its exit.
    if (e.kind != Event::Kind::Exit && (e.a->world_ != this || e.b->world_ != this))
        return;
    // A body that died after the event was made is replaced by null, so neither the message nor
    // its contents refer to it.
    Rigidbody2D* rbA = e.rbA && e.rbA->IsAlive() ? e.rbA : nullptr;
    Rigidbody2D* rbB = e.rbB && e.rbB->IsAlive() ? e.rbB : nullptr;
    if (e.trigger) {
        auto send = [&e](Collider2D& other) {
            return [&e, &other](Component* c) {
                if (e.kind == Event::Kind::Enter)
                    c->OnTriggerEnter2D(other);
                else if (e.kind == Event::Kind::Stay)
                    c->OnTriggerStay2D(other);
                else
                    c->OnTriggerExit2D(other);
            };
        };
        SendToSide(e.a, rbA, send(*e.b));
        SendToSide(e.b, rbB, send(*e.a));
        return;
    }
    auto send = [&e](const Collision2D& col) {
        return [&e, &col](Component* c) {
            if (e.kind == Event::Kind::Enter)
                c->OnCollisionEnter2D(col);
            else if (e.kind == Event::Kind::Stay)
                c->OnCollisionStay2D(col);
            else
                c->OnCollisionExit2D(col);
        };
    };
    Collision2D forA =
        CollisionFor(true, e.a, e.b, rbA, rbB, e.normal, e.relativeVelocity, e.pointCount, e.points);
    SendToSide(e.a, rbA, send(forA));
    Collision2D forB =
        CollisionFor(false, e.a, e.b, rbA, rbB, e.normal, e.relativeVelocity, e.pointCount, e.points);
    SendToSide(e.b, rbB, send(forB));
}

// ---- queries ----

Collider2D* PhysicsWorld::OverlapPoint(Vector2 point) {
    // Of several colliders at the point, the one with the lowest instance id is returned, as the
    // list is sorted.
    std::vector<Collider2D*> all = OverlapPointAll(point);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vector2 point) {
    std::vector<Collider2D*> out;
    PhysicsWorld* w = Current();
    if (!w)
        return out;
    b2Vec2 p = B2(point);
    FixtureQuery query([&](b2Fixture* f) {
        // Box2D's chain shapes contain no points, so edge colliders are not found here. Triggers
        // are, unlike in Raycast.
        if (ColliderOf(f) && f->TestPoint(p))
            out.push_back(ColliderOf(f));
    });
    b2AABB box;
    // The tiny box just finds candidates; TestPoint then decides with the exact point.
    box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
    w->world_->QueryAABB(&query, box);
    SortById(out);
    return out;
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vector2 center, float radius) {
    std::vector<Collider2D*> out;
    PhysicsWorld* w = Current();
    // The negated comparison also turns away a NaN radius.
    if (!w || !(radius > 0.0f))
        return out;
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform at(B2(center), b2Rot(0.0f));
    FixtureQuery query([&](b2Fixture* f) {
        if (!ColliderOf(f))
            return;
        for (int32 k = 0; k < f->GetShape()->GetChildCount(); ++k) {
            // The box below covers the circle's corners as well, so the exact shapes are tested
            // before a collider is accepted.
            if (b2TestOverlap(&circle, 0, f->GetShape(), k, at, f->GetBody()->GetTransform())) {
                out.push_back(ColliderOf(f));
                return;
            }
        }
    });
    b2AABB box;
    box.lowerBound = B2(center) - b2Vec2(radius, radius);
    box.upperBound = B2(center) + b2Vec2(radius, radius);
    w->world_->QueryAABB(&query, box);
    SortById(out);
    return out;
}

RaycastHit2D PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance) {
    PhysicsWorld* w = Current();
    Vector2 dir = direction.normalized();
    // A direction without length, a distance that is not positive and a missing world all give an
    // empty hit with no collider.
    if (!w || dir == Vector2{} || !(distance > 0.0f))
        return {};
    ClosestRay ray;
    w->world_->RayCast(&ray, B2(origin), B2(origin + dir * distance));
    // The fraction is measured along the ray: 0.25 of a ray 8 units long is a distance of 2.
    // Normalizing the direction first is what makes this hold.
    if (ray.hit.collider)
        ray.hit.distance = ray.hit.fraction * distance;
    return ray.hit;
}

// Reads the fixtures themselves, so it shows what Box2D really collides with: a polygon appears as
// its separate pieces, and a two-sided edge as two chains on the same line.
std::vector<PhysicsDebugShape> PhysicsWorld::DebugShapes() const {
    std::vector<PhysicsDebugShape> out;
    for (const Collider2D* c : colliders_) {
        if (!c)
            continue;
        for (const b2Fixture* f : c->fixtures_) {
            const b2Body* b = f->GetBody();
            const b2Transform& xf = b->GetTransform();
            PhysicsDebugShape s;
            s.collider = c;
            s.bodyType = b->GetType() == b2_dynamicBody     ? RigidbodyType2D::Dynamic
                         : b->GetType() == b2_kinematicBody ? RigidbodyType2D::Kinematic
                                                            : RigidbodyType2D::Static;
            s.trigger = f->IsSensor();
            s.awake = b->IsAwake();
            const b2Shape* shape = f->GetShape();
            if (shape->GetType() == b2Shape::e_circle) {
                auto* circle = static_cast<const b2CircleShape*>(shape);
                s.kind = PhysicsDebugShape::Kind::Circle;
                s.center = V2(b2Mul(xf, circle->m_p));
                s.radius = circle->m_radius;
            } else if (shape->GetType() == b2Shape::e_polygon) {
                auto* poly = static_cast<const b2PolygonShape*>(shape);
                s.kind = PhysicsDebugShape::Kind::Polygon;
                for (int i = 0; i < poly->m_count; ++i)
                    s.points.push_back(V2(b2Mul(xf, poly->m_vertices[i])));
            } else if (shape->GetType() == b2Shape::e_chain) {
                auto* chain = static_cast<const b2ChainShape*>(shape);
                s.kind = PhysicsDebugShape::Kind::Chain;
                int n = chain->m_count;
                // A loop repeats its first point at the end.
                s.loop = n > 2 && chain->m_vertices[0] == chain->m_vertices[n - 1];
                // The repeated point is left out, and the loop flag tells the drawer to close the
                // line.
                if (s.loop)
                    --n;
                for (int i = 0; i < n; ++i) s.points.push_back(V2(b2Mul(xf, chain->m_vertices[i])));
            }
            out.push_back(std::move(s));
        }
    }
    return out;
}

}  // namespace platform
