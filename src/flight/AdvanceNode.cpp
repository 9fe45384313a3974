/*
 * Builds a flight node, resets its search values, prints it and names its two scene fields.
 */
#include "flight/AdvanceNode.h"

#include <cstdio>

AdvanceNode::AdvanceNode(int32_t index, platform::Vector2 position_) : id(index), position(position_) {}

// Infinite scores mark a node as not reached yet, so a first finite route beats them.
void AdvanceNode::ClearNodeForPathFinding() {
    cameFrom = nullptr;
    gScore = std::numeric_limits<float>::infinity();
    fScore = std::numeric_limits<float>::infinity();
}

std::string AdvanceNode::ToString() const {
    char text[96];
    // A text longer than the buffer is cut off, not written past its end.
    std::snprintf(text, sizeof text, "id = %d; position = (%.2f, %.2f)", static_cast<int>(id),
                  static_cast<double>(position.x), static_cast<double>(position.y));
    return text;
}

void AdvanceNode::Fields(platform::FieldVisitor& f) {
    f.Field("position", position);
    f.Field("neighbours", neighbours);
}

std::ostream& operator<<(std::ostream& out, const AdvanceNode& node) {
    return out << node.ToString();
}
