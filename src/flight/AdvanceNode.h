#pragma once

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Vector2.h"

// One hand-placed flight node: a point the golfer can fly through and the
// nodes he can reach from it in one hop. A plain value, copied freely; each
// path search works on its own copy of the grid's nodes.
class AdvanceNode {
public:
    AdvanceNode() = default;
    // A node at list index `index` with no neighbours yet.
    AdvanceNode(int32_t index, platform::Vector2 position);

    // Index in the grid's list; the grid keeps the two equal.
    int32_t id = 0;
    // In the grid object's local space; search distances use these.
    platform::Vector2 position;
    // `position` in world space, fixed once before the first frame.
    platform::Vector2 worldPosition;
    // Ids reachable in one hop, used exactly as authored (one-way if one-sided).
    std::vector<int> neighbours;

    // Search working values. They are only ever written on a search's private
    // copy of the graph; cameFrom points into that same copy.
    const AdvanceNode* cameFrom = nullptr;
    float gScore = std::numeric_limits<float>::infinity();
    float fScore = std::numeric_limits<float>::infinity();

    // Forgets the predecessor and resets both scores to +infinity.
    void ClearNodeForPathFinding();

    // Nodes are the same node when their ids match.
    bool operator==(const AdvanceNode& other) const { return id == other.id; }

    // "id = 3; position = (4.00, 0.00)".
    std::string ToString() const;

    // Scene fields: "position" and "neighbours" (ids come from the list order).
    void Fields(platform::FieldVisitor& f);
};

std::ostream& operator<<(std::ostream& out, const AdvanceNode& node);
