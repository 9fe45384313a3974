/*
 * Maps local circles, polygons and chains through frame_ and creates fixtures on body_, appending
 * each one to out_. Geometry too small for Box2D is logged and skipped, so a call may add no
 * fixture, while a polygon or two-sided chain may add several.
 */
#include "platform/physics/FixtureBuilder.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/physics/PolygonDecomposer.h"

namespace platform {

using QuillonStudio::Debug::Log;

// CreateFixture clones the shape, so callers may pass one from their stack.
void FixtureBuilder::Add(const b2Shape& shape) {
    b2FixtureDef def = base_;
    def.shape = &shape;
    out_.push_back(body_->CreateFixture(&def));
}

void FixtureBuilder::Circle(Vector2 center, float radius) {
    float r = radius * frame_.MaxScale();
    // Written as a negated comparison so that a NaN radius is rejected as well.
    if (!(r > b2_linearSlop)) {
        Log::W("Circle collider too small for the physics; it is left out");
        return;
    }
    if (r < 0.05f && body_->GetType() == b2_dynamicBody)
        Log::W("Moving circle collider under 0.05 units: Box2D's 5 mm contact skin will show");
    b2CircleShape shape;
    Vector2 c = frame_.Apply(center);
    shape.m_p.Set(c.x, c.y);
    shape.m_radius = r;
    Add(shape);
}

void FixtureBuilder::Polygon(std::span<const Vector2> points) {
    std::vector<Vector2> mapped;
    mapped.reserve(points.size());
    for (Vector2 p : points) mapped.push_back(frame_.Apply(p));
    // The array v below has room for exactly the vertex limit passed here.
    auto pieces = PolygonDecomposer::Decompose(mapped, b2_maxPolygonVertices);
    if (pieces.empty()) {
        Log::W("Polygon collider has no area for the physics; it is left out");
        return;
    }
    for (const auto& piece : pieces) {
        b2Vec2 v[b2_maxPolygonVertices];
        int n = 0;
        for (Vector2 p : piece) v[n++].Set(p.x, p.y);
        b2PolygonShape shape;
        shape.Set(v, n);
        Add(shape);
    }
}

void FixtureBuilder::Chain(std::span<const Vector2> points, bool loop, bool oneSided) {
    std::vector<b2Vec2> v;
    v.reserve(points.size());
    for (Vector2 p : points) {
        Vector2 m = frame_.Apply(p);
        b2Vec2 q(m.x, m.y);
        // Box2D refuses neighbours closer than its slop.
        if (!v.empty() && b2DistanceSquared(v.back(), q) <= 4.0f * b2_linearSlop * b2_linearSlop)
            continue;
        v.push_back(q);
    }
    if (loop) {
        // The closing edge joins last to first, so those two must keep their distance as well.
        while (v.size() > 1 && b2DistanceSquared(v.front(), v.back()) <= 4.0f * b2_linearSlop * b2_linearSlop)
            v.pop_back();
        if (v.size() < 3)
            loop = false;
    }
    if (v.size() < 2) {
        Log::W("Edge collider needs two distinct points; it is left out");
        return;
    }
    // Box2D collides on the right of a chain's direction; ours is the left,
    // which a mirroring frame flips back.
    bool mirrored = frame_.Determinant() < 0.0f;
    // Points drawn left to right now run right to left, which puts Box2D's right side above them.
    if (!mirrored)
        std::reverse(v.begin(), v.end());
    AddChain(v, loop);
    if (oneSided)
        return;
    // The second chain faces the other way, so a two-sided edge owns two fixtures.
    std::reverse(v.begin(), v.end());
    AddChain(v, loop);
}

void FixtureBuilder::AddChain(const std::vector<b2Vec2>& v, bool loop) {
    b2ChainShape shape;
    if (loop) {
        shape.CreateLoop(v.data(), static_cast<int32>(v.size()));
    } else {
        // Ghosts folded back onto the line: the ends are round caps, not open.
        const size_t n = v.size();
        // Chain guarantees two points; with exactly two, the ghosts are v[1] and v[0].
        shape.CreateChain(v.data(), static_cast<int32>(n), v[1], v[n - 2]);
    }
    Add(shape);
}

}  // namespace platform
