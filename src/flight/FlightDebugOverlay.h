#pragma once

#include <vector>

#include "flight/AdvanceFlyingGrid.h"
#include "flight/AdvanceNode.h"
#include "platform/engine/Vector2.h"
#include "platform/input/KeyCode.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/Shape.h"

// Development aid: draws the flying grid (nodes, links, the node a door has
// taken out) and the route being flown over the world. The flight controller
// owns one in builds with the log sink and toggles it with kToggleKey.
class FlightDebugOverlay {
public:
    static constexpr platform::KeyCode kToggleKey = platform::KeyCode::F3;
    // Above every sprite of the course.
    static constexpr int kSortingOrder = 30000;

    FlightDebugOverlay();

    bool visible() const { return visible_; }
    void Toggle() { visible_ = !visible_; }

    // Adds this frame's overlay to `queue`: a link per listed neighbour (one-way
    // links in their own colour), a dot per node, the disabled node, the route's
    // nodes and the curve still ahead (`flightPoints` as the controller keeps
    // them, the first segment from parameter `u` on). `grid` may be null.
    void Submit(platform::RenderQueue& queue, const AdvanceFlyingGrid* grid,
                const std::vector<AdvanceNode>& route, const std::vector<platform::Vector2>& flightPoints,
                float u) const;

private:
    void SubmitLinks(platform::RenderQueue& queue, const std::vector<AdvanceNode>& nodes) const;
    void SubmitDot(platform::RenderQueue& queue, const platform::Shape& dot, platform::Vector2 at) const;
    void SubmitCurve(platform::RenderQueue& queue, const std::vector<platform::Vector2>& points,
                     float u) const;

    bool visible_ = false;
    platform::Shape node_;
    platform::Shape disabledNode_;
    platform::Shape routeNode_;
};
