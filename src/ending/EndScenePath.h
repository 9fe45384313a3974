#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace platform {
class BoxCollider2D;
class EdgeCollider2D;
}  // namespace platform

// The ground of the ending: a polyline in world space, its points in order of
// increasing x, and the x ranges the golfer may not stop in (a footbridge,
// a stream). Only x is asked for; the answer is the point of the path above
// or below it. Read from the scene once; the lookups never change it.
class EndScenePath {
public:
    struct ForbiddenZone {
        float centre = 0.0f;
        float halfWidth = 0.0f;
    };

    EndScenePath() = default;
    EndScenePath(std::vector<platform::Vector2> worldPoints, std::vector<ForbiddenZone> zones);

    // The edge's points in world space (its object's transform and offset
    // applied) and each box's x range, in list order. Missing pieces are left out.
    static EndScenePath FromScene(const platform::EdgeCollider2D* path,
                                  const std::vector<const platform::BoxCollider2D*>& forbidenZones);

    // The path point for p.x. Unless `ignoreForbidenZones`, an x strictly inside
    // a zone first moves to that zone's nearer edge (the first zone that holds
    // it; an x exactly on an edge stays). Outside the path's x range the height
    // of the nearest end is taken, so nothing is ever sent under the ground.
    // Without points: the origin.
    platform::Vector3 GetPathPosition(platform::Vector3 p, bool ignoreForbidenZones) const;
    // Step one of the lookup alone: x moved out of the first zone holding it.
    float OutsideForbidenZones(float x) const;

    bool empty() const { return points_.empty(); }
    float minX() const;
    float maxX() const;
    const std::vector<platform::Vector2>& points() const { return points_; }
    const std::vector<ForbiddenZone>& zones() const { return zones_; }
    // What the path holds, for the run report.
    nlohmann::json state() const;

private:
    std::vector<platform::Vector2> points_;
    std::vector<ForbiddenZone> zones_;
};
