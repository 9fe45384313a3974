/*
 * Stores the relative velocity of two colliders when their contact begins and finds it again for
 * either order of the pair. Impacts pile up until Clear is called.
 */
#include "platform/physics/ContactRecorder.h"

#include "platform/physics/Collider2D.h"

namespace platform {

namespace {
const Collider2D* ColliderOf(b2Fixture* f) {
    // The user data must hold a Collider2D pointer or zero; BeginContact skips fixtures with zero.
    return reinterpret_cast<const Collider2D*>(f->GetUserData().pointer);
}
}  // namespace

void ContactRecorder::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    if (fa->IsSensor() || fb->IsSensor())
        return;
    const Collider2D* a = ColliderOf(fa);
    const Collider2D* b = ColliderOf(fb);
    if (!a || !b)
        return;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    // World points are filled in only when the manifold has points, so body A's centre of mass
    // stands in otherwise.
    b2Vec2 point = contact->GetManifold()->pointCount > 0 ? wm.points[0] : fa->GetBody()->GetWorldCenter();
    b2Vec2 va = fa->GetBody()->GetLinearVelocityFromWorldPoint(point);
    b2Vec2 vb = fb->GetBody()->GetLinearVelocityFromWorldPoint(point);
    impacts_.push_back({a, b, {va.x - vb.x, va.y - vb.y}});
}

bool ContactRecorder::Find(const Collider2D* a, const Collider2D* b, Vector2& relativeVelocity) const {
    // If a pair was recorded more than once, the earliest impact wins.
    for (const Impact& i : impacts_) {
        if (i.a == a && i.b == b) {
            relativeVelocity = i.relativeVelocity;
            return true;
        }
        if (i.a == b && i.b == a) {
            // Stored as (3, 0) for (a, b), it reads (-3, 0) for (b, a).
            relativeVelocity = -i.relativeVelocity;
            return true;
        }
    }
    return false;
}

}  // namespace platform
