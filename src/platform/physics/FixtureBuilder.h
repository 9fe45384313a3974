#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "platform/physics/Frame2D.h"
#include "platform/physics/ShapeSink.h"

namespace platform {

// Turns a collider's local geometry into fixtures on a body: maps it through
// the frame from the collider's object to the body (scale, mirroring, offset
// from the body), then keeps Box2D's preconditions (no slivers, no points
// closer than its slop, at most eight corners a polygon).
class FixtureBuilder : public ShapeSink {
public:
    FixtureBuilder(b2Body* body, const b2FixtureDef& base, const Frame2D& frame, std::vector<b2Fixture*>& out)
        : body_(body), base_(base), frame_(frame), out_(out) {}

    void Circle(Vector2 center, float radius) override;
    void Polygon(std::span<const Vector2> points) override;
    void Chain(std::span<const Vector2> points, bool loop, bool oneSided) override;

private:
    void Add(const b2Shape& shape);
    void AddChain(const std::vector<b2Vec2>& points, bool loop);

    b2Body* body_;
    b2FixtureDef base_;
    Frame2D frame_;
    std::vector<b2Fixture*>& out_;
};

}  // namespace platform
