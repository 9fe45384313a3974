#pragma once

#include <optional>
#include <vector>

#include "flight/AdvanceNode.h"
#include "platform/engine/Component.h"

// The scene's hand-placed flight graph (at most one per hole scene). Node ids
// are list indices at all times; a door can take one node out while it is
// closed and put it back when it opens.
class AdvanceFlyingGrid : public platform::Component {
    CF_COMPONENT(AdvanceFlyingGrid)
public:
    // Set in the scene; read by the flight controller and the debug overlay
    // (worldPosition for drawing, neighbours for edges).
    std::vector<AdvanceNode> nodes;

    // Numbers the nodes by list order, drops neighbour ids that name no node
    // (logged) and fixes every node's world position from this object's transform.
    void Awake() override;

    // Takes node `id` out of the graph and renumbers the rest so ids stay list
    // indices. Ignored while another node is out, or for an id that names no node.
    void DisableNode(int id);
    // Puts the node taken out back at its index with the links it had. Ignored
    // when no node is out.
    void EnableNode();

    // The node currently out of the graph (keeping its old id and neighbours).
    const std::optional<AdvanceNode>& disabledNode() const { return disabledNode_; }

    void Fields(platform::FieldVisitor& f) override;
    bool WantsUpdate() const override { return false; }

private:
    void DropUnknownNeighbours();

    std::optional<AdvanceNode> disabledNode_;
    // Ids (in full numbering) of the nodes that listed the disabled node, one
    // entry per listing, so that EnableNode restores exactly those links.
    std::vector<int> linkedToDisabled_;
};
