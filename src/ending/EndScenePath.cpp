/*
 * Turns scene colliders into a world-space polyline with blocked x ranges, and finds the ground
 * point for a given x. FromScene does the conversion, and GetPathPosition then works on the stored
 * copies, first moving x out of a zone and then interpolating within a segment. The search and the
 * end heights rely on the points running from left to right.
 */
#include "ending/EndScenePath.h"

#include <cmath>
#include <utility>

#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"

using platform::Vector2;
using platform::Vector3;

EndScenePath::EndScenePath(std::vector<Vector2> worldPoints, std::vector<ForbiddenZone> zones)
    : points_(std::move(worldPoints)), zones_(std::move(zones)) {}

EndScenePath EndScenePath::FromScene(const platform::EdgeCollider2D* path,
                                     const std::vector<const platform::BoxCollider2D*>& forbidenZones) {
    std::vector<Vector2> points;
    if (path) {
        const platform::Transform* t = path->transform();
        for (Vector2 local : path->points()) {
            // The offset is in the object's local units, so it is added before the transform and
            // gets scaled and turned with the point.
            Vector2 p = local + path->offset();
            Vector3 w = t->TransformPoint({p.x, p.y, 0.0f});
            points.push_back({w.x, w.y});
        }
    }
    std::vector<ForbiddenZone> zones;
    for (const platform::BoxCollider2D* box : forbidenZones) {
        if (!box)
            continue;
        const Vector3 scale = box->transform()->lossyScale();
        const float centre = box->transform()->position().x + box->offset().x * scale.x;
        // A mirrored box has a negative scale, and a negative half width would make a range that
        // holds nothing. Size 4 at scale -2 gives 4.
        zones.push_back({centre, 0.5f * box->size().x * std::fabs(scale.x)});
    }
    return EndScenePath(std::move(points), std::move(zones));
}

float EndScenePath::OutsideForbidenZones(float x) const {
    for (const ForbiddenZone& zone : zones_) {
        const float left = zone.centre - zone.halfWidth;
        const float right = zone.centre + zone.halfWidth;
        // For a zone from 8 to 12, an x of 9 moves to 8, the exact middle 10 moves to 12, and 8
        // itself stays. The result is not tested against later zones.
        if (left < x && x < right)
            return x < zone.centre ? left : right;
    }
    return x;
}

Vector3 EndScenePath::GetPathPosition(Vector3 p, bool ignoreForbidenZones) const {
    const float x = ignoreForbidenZones ? p.x : OutsideForbidenZones(p.x);
    if (points_.empty())
        return {};
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        const Vector2 a = points_[i];
        const Vector2 b = points_[i + 1];
        // The half-open range gives a shared point to the segment on its right and rules out a
        // zero width in the division. From (0, 2) to (4, 4), an x of 1 gives 2.5.
        if (a.x <= x && x < b.x)
            return {x, a.y + (x - a.x) * (b.y - a.y) / (b.x - a.x), 0.0f};
    }
    // Off either end (or exactly on the last point): the nearest end's height.
    const Vector2 first = points_.front();
    const Vector2 last = points_.back();
    return {x, x < first.x ? first.y : last.y, 0.0f};
}

float EndScenePath::minX() const {
    return points_.empty() ? 0.0f : points_.front().x;
}

float EndScenePath::maxX() const {
    return points_.empty() ? 0.0f : points_.back().x;
}

nlohmann::json EndScenePath::state() const {
    nlohmann::json zones = nlohmann::json::array();
    for (const ForbiddenZone& zone : zones_)
        zones.push_back({zone.centre - zone.halfWidth, zone.centre + zone.halfWidth});
    return {{"points", points_.size()}, {"from", minX()}, {"to", maxX()}, {"forbidenZones", zones}};
}
