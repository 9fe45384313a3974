/*
 * Turns the flight graph and the current route into circle and line shapes on a render queue.
 * Submit adds the links and dots of the grid first, if there is one, then the route's dots and the
 * curve ahead, all with the same sorting order. The dot shapes are built once in the constructor,
 * while the link and curve lines are built anew on each call.
 */
#include "flight/FlightDebugOverlay.h"

#include <algorithm>

#include "platform/engine/Color.h"
#include "platform/engine/Transform.h"

using platform::Color;
using platform::Shape;
using platform::Vector2;

namespace {

constexpr float kLinkWidth = 0.03f;
constexpr float kCurveWidth = 0.05f;
constexpr int kCurveSamples = 16;
const Color kLink{0.55f, 0.75f, 1.0f, 0.6f};
const Color kOneWayLink{1.0f, 0.6f, 0.2f, 0.8f};
const Color kCurve{1.0f, 0.9f, 0.2f, 0.9f};

platform::Affine At(Vector2 p) {
    return platform::Affine::TRS({p.x, p.y, 0.0f}, {}, {1, 1, 1});
}

bool Lists(const AdvanceNode& node, int id) {
    return std::find(node.neighbours.begin(), node.neighbours.end(), id) != node.neighbours.end();
}

}  // namespace

FlightDebugOverlay::FlightDebugOverlay()
    : node_(Shape::Circle(0.1f, Color{0.85f, 0.95f, 1.0f, 0.9f})),
      disabledNode_(Shape::Circle(0.12f, Color{1.0f, 0.25f, 0.2f, 0.9f})),
      routeNode_(Shape::Circle(0.16f, kCurve)) {}

void FlightDebugOverlay::Submit(platform::RenderQueue& queue, const AdvanceFlyingGrid* grid,
                                const std::vector<AdvanceNode>& route,
                                const std::vector<Vector2>& flightPoints, float u) const {
    if (grid) {
        SubmitLinks(queue, grid->nodes);
        for (const AdvanceNode& n : grid->nodes) SubmitDot(queue, node_, n.worldPosition);
        // This node already got a plain dot in the loop above; its own circle has the larger
        // radius, 0.12 against 0.1, so its rim reaches past that dot.
        if (grid->disabledNode())
            SubmitDot(queue, disabledNode_, grid->disabledNode()->worldPosition);
    }
    for (const AdvanceNode& n : route) SubmitDot(queue, routeNode_, n.worldPosition);
    SubmitCurve(queue, flightPoints, u);
}

// A two-way link is drawn once, from its lower id.
void FlightDebugOverlay::SubmitLinks(platform::RenderQueue& queue,
                                     const std::vector<AdvanceNode>& nodes) const {
    const int count = static_cast<int>(nodes.size());
    for (const AdvanceNode& from : nodes) {
        for (int id : from.neighbours) {
            // Ids serve as indices into `nodes`, so one outside 0 to count - 1 must be dropped
            // before the lookup.
            if (id < 0 || id >= count)
                continue;
            const AdvanceNode& to = nodes[static_cast<size_t>(id)];
            const bool twoWay = Lists(to, from.id);
            // If 2 and 5 list each other, the pass from 2 draws the link and the pass from 5 skips
            // it; if only 5 lists 2, `twoWay` is false and 5 draws it in the one-way colour.
            if (twoWay && to.id < from.id)
                continue;
            const Shape link =
                Shape::Line({from.worldPosition, to.worldPosition}, kLinkWidth, twoWay ? kLink : kOneWayLink);
            queue.Submit(link, platform::Affine{}, Color::white(), kSortingOrder);
        }
    }
}

void FlightDebugOverlay::SubmitDot(platform::RenderQueue& queue, const Shape& dot, Vector2 at) const {
    queue.Submit(dot, At(at), Color::white(), kSortingOrder);
}

// The segments still ahead, sampled into one polyline.
void FlightDebugOverlay::SubmitCurve(platform::RenderQueue& queue, const std::vector<Vector2>& points,
                                     float u) const {
    if (points.size() < 3)
        return;
    std::vector<Vector2> line;
    // Neighbouring segments share an end point, hence the step of 2: five points give segments
    // starting at 0 and 2.
    for (size_t s = 0; s + 2 < points.size(); s += 2) {
        const float from = s == 0 ? u : 0.0f;
        for (int i = 0; i <= kCurveSamples; ++i) {
            // With u = 0.5 the first segment runs from t = 0.5 at i = 0 through 0.75 at i = 8 to 1
            // at i = 16.
            const float t = from + (1.0f - from) * static_cast<float>(i) / kCurveSamples;
            const float w = 1.0f - t;
            line.push_back(points[s] * (w * w) + points[s + 1] * (2.0f * t * w) + points[s + 2] * (t * t));
        }
    }
    queue.Submit(Shape::Line(std::move(line), kCurveWidth, kCurve), platform::Affine{}, Color::white(),
                 kSortingOrder);
}
