/*
 * Connects a collider component to the physics world: enabling adds it to the current world, and
 * disabling or destroying it takes it out. A null `world_` is treated as not being in a world,
 * where setters just store their value. Geometry, trigger and density changes rebuild the shapes,
 * while friction and bounciness are patched onto the existing fixtures in a deferred call. Touch
 * queries read the world's contact snapshot; OverlapPoint and bounds read the fixtures themselves.
 */
#include "platform/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/ContactSnapshot.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {

// Covers a collider destroyed while still in the world. The derived part is already gone here, so
// nothing reached from this call may use DescribeShape.
Collider2D::~Collider2D() {
    if (world_)
        world_->RemoveCollider(this, false);
}

void Collider2D::Fields(FieldVisitor& f) {
    f.Field("isTrigger", isTrigger_);
    f.Field("offset", offset_, FieldRange::Coordinate());
    f.Field("friction", friction_, FieldRange::Coefficient());
    f.Field("bounciness", bounciness_, FieldRange::Coefficient());
    f.Field("density", density_, FieldRange::Coefficient());
}

void Collider2D::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current())
        w->AddCollider(this);
}

void Collider2D::OnDisable() {
    if (world_)
        world_->RemoveCollider(this);
}

void Collider2D::OnDestroy() {
    if (world_)
        world_->RemoveCollider(this);
}

void Collider2D::ShapeChanged() {
    if (world_)
        world_->RebuildCollider(this);
}

void Collider2D::SetTrigger(bool value) {
    if (isTrigger_ == value)
        return;
    isTrigger_ = value;
    ShapeChanged();
}

void Collider2D::SetOffset(Vector2 value) {
    if (offset_ == value)
        return;
    offset_ = value;
    ShapeChanged();
}

void Collider2D::SetFriction(float value) {
    friction_ = value;
    if (!world_)
        return;
    world_->Defer([this] {
        // Checked again because the collider may have left the world before the deferred call
        // runs. The call reads friction_ only then, so after several quick changes the last value
        // wins.
        if (!world_ || !body_)
            return;
        for (b2Fixture* f : fixtures_) f->SetFriction(friction_);
        // Existing contacts keep their mixed value unless told.
        for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) e->contact->ResetFriction();
    });
}

void Collider2D::SetBounciness(float value) {
    bounciness_ = value;
    if (!world_)
        return;
    world_->Defer([this] {
        if (!world_ || !body_)
            return;
        for (b2Fixture* f : fixtures_) f->SetRestitution(bounciness_);
        // The list belongs to the whole body, so contacts of its other colliders are mixed again
        // too.
        for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) e->contact->ResetRestitution();
    });
}

// Unlike SetTrigger and SetOffset, this rebuilds even when the value is unchanged.
void Collider2D::SetDensity(float value) {
    density_ = value;
    ShapeChanged();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // In a world the stored body is used; outside one the object's hierarchy is searched on each
    // call.
    if (world_)
        return rigidbody_;
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody2D>() : nullptr;
}

bool Collider2D::IsTouching(const Collider2D* other) const {
    return world_ && world_->snapshot().Find(this, other) != nullptr;
}

int Collider2D::GetContactCount() const {
    return world_ ? world_->snapshot().ContactCount(this) : 0;
}

std::vector<Collider2D*> Collider2D::GetTouchingColliders() const {
    std::vector<Collider2D*> out;
    if (!world_)
        return out;
    for (const ContactPair& p : world_->snapshot().pairs())
        if (p.Involves(this))
            out.push_back(p.Other(this));
    return out;
}

// Tests the current fixtures, not the snapshot, so a collider without fixtures contains no point.
bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    b2Vec2 p(worldPoint.x, worldPoint.y);
    return std::any_of(fixtures_.begin(), fixtures_.end(),
                       [&](const b2Fixture* f) { return f->TestPoint(p); });
}

namespace {

// Widens b to include the box lo..hi. The first box replaces b outright, so b's starting value
// never counts: x ranges 2..3 and then 5..6 give 2..6.
void Grow(Bounds2D& b, bool& any, b2Vec2 lo, b2Vec2 hi) {
    if (!any) {
        b = {{lo.x, lo.y}, {hi.x, hi.y}};
        any = true;
        return;
    }
    b.min = {std::min(b.min.x, lo.x), std::min(b.min.y, lo.y)};
    b.max = {std::max(b.max.x, hi.x), std::max(b.max.y, hi.y)};
}

void GrowPoints(Bounds2D& b, bool& any, const b2Transform& xf, const b2Vec2* v, int n) {
    for (int i = 0; i < n; ++i) {
        // Vertices are moved to world space before comparing, since rotation changes which ones
        // are outermost. Each counts as a box of zero size.
        b2Vec2 w = b2Mul(xf, v[i]);
        Grow(b, any, w, w);
    }
}

}  // namespace

Bounds2D Collider2D::bounds() const {
    Bounds2D b;
    bool any = false;
    for (const b2Fixture* f : fixtures_) {
        const b2Transform& xf = f->GetBody()->GetTransform();
        const b2Shape* s = f->GetShape();
        switch (s->GetType()) {
            case b2Shape::e_circle: {
                auto* c = static_cast<const b2CircleShape*>(s);
                // Rotation moves only the centre: a world centre of (3, 1) with radius 0.5 gives
                // (2.5, 0.5) to (3.5, 1.5).
                b2Vec2 p = b2Mul(xf, c->m_p);
                b2Vec2 r(c->m_radius, c->m_radius);
                Grow(b, any, p - r, p + r);
                break;
            }
            case b2Shape::e_polygon: {
                auto* poly = static_cast<const b2PolygonShape*>(s);
                // Only the vertices count, so the thin skin Box2D keeps around polygons is left
                // out.
                GrowPoints(b, any, xf, poly->m_vertices, poly->m_count);
                break;
            }
            case b2Shape::e_chain: {
                auto* chain = static_cast<const b2ChainShape*>(s);
                GrowPoints(b, any, xf, chain->m_vertices, chain->m_count);
                break;
            }
            case b2Shape::e_edge: {
                auto* edge = static_cast<const b2EdgeShape*>(s);
                GrowPoints(b, any, xf, &edge->m_vertex1, 1);
                GrowPoints(b, any, xf, &edge->m_vertex2, 1);
                break;
            }
            default:
                break;
        }
    }
    // With neither fixtures nor a transform, the default box is returned.
    if (!any && transform()) {
        Vector2 p = transform()->position();
        b = {p, p};
    }
    return b;
}

}  // namespace platform
