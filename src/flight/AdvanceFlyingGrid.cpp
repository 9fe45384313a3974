/*
 * Keeps a list of flight nodes whose ids equal their list indices, also while one node is taken
 * out. Awake numbers the nodes, drops bad links and sets world positions. DisableNode moves one
 * node into disabledNode_ and closes the gap in the numbering; EnableNode undoes this from the
 * stored copy and linkedToDisabled_.
 */
#include "flight/AdvanceFlyingGrid.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Transform.h"
#include "platform/log/Log.h"

using QuillonStudio::Debug::Log;

CF_REGISTER_COMPONENT(AdvanceFlyingGrid);

void AdvanceFlyingGrid::Fields(platform::FieldVisitor& f) {
    f.Field("nodes", nodes);
}

void AdvanceFlyingGrid::Awake() {
    if (nodes.empty())
        Log::W("AdvanceFlyingGrid: the grid holds no nodes");
    for (size_t i = 0; i < nodes.size(); ++i) nodes[i].id = static_cast<int32_t>(i);
    DropUnknownNeighbours();
    const platform::Affine toWorld = transform()->localToWorldMatrix();
    for (AdvanceNode& node : nodes)
        node.worldPosition = toWorld.Apply({node.position.x, node.position.y, 0.0f});
}

// A neighbour id outside the list would send the search out of bounds.
void AdvanceFlyingGrid::DropUnknownNeighbours() {
    const int count = static_cast<int>(nodes.size());
    for (AdvanceNode& node : nodes) {
        std::erase_if(node.neighbours, [&](int id) {
            if (id >= 0 && id < count)
                return false;
            Log::Ef("AdvanceFlyingGrid: node %d lists neighbour %d, which is not a node of the grid",
                    static_cast<int>(node.id), id);
            return true;
        });
    }
}

void AdvanceFlyingGrid::DisableNode(int id) {
    if (disabledNode_)
        return;
    if (id < 0 || id >= static_cast<int>(nodes.size())) {
        Log::Ef("AdvanceFlyingGrid.DisableNode: no node %d in a grid of %d", id,
                static_cast<int>(nodes.size()));
        return;
    }
    // The copy keeps its id and neighbours in full numbering, so they need no change when it goes
    // back.
    disabledNode_ = nodes[static_cast<size_t>(id)];
    nodes.erase(nodes.begin() + id);
    linkedToDisabled_.clear();
    for (AdvanceNode& node : nodes) {
        // Every listing goes: a leftover one would name the next node after renumbering.
        const auto listed = std::erase(node.neighbours, id);
        // Noted before node.id is lowered, because EnableNode compares against full numbering.
        linkedToDisabled_.insert(linkedToDisabled_.end(), listed, node.id);
        // With node 1 out of four, nodes 2 and 3 become 1 and 2, and a neighbour list {1, 3}
        // becomes {2}.
        if (node.id > id)
            --node.id;
        for (int& n : node.neighbours)
            if (n > id)
                --n;
    }
}

void AdvanceFlyingGrid::EnableNode() {
    if (!disabledNode_)
        return;
    const int k = disabledNode_->id;
    for (AdvanceNode& node : nodes) {
        // Ids from k up move by one to free k, before the count below, which looks for ids in full
        // numbering. A list {1, 3} that lost its 1 comes back as {3, 1}.
        if (node.id >= k)
            ++node.id;
        for (int& n : node.neighbours)
            if (n >= k)
                ++n;
        // Restored links go to the end of the list, so tie-breaks may differ
        // from the authored order; the set of links is the authored one.
        const auto listed = std::count(linkedToDisabled_.begin(), linkedToDisabled_.end(), node.id);
        node.neighbours.insert(node.neighbours.end(), static_cast<size_t>(listed), k);
    }
    size_t at = static_cast<size_t>(k);
    // An insert past the end is not possible, so in that case the node goes last.
    if (at > nodes.size()) {
        Log::Ef("AdvanceFlyingGrid.EnableNode: the list was shortened while node %d was out", k);
        at = nodes.size();
    }
    nodes.insert(nodes.begin() + static_cast<std::ptrdiff_t>(at), *disabledNode_);
    disabledNode_.reset();
    linkedToDisabled_.clear();
}
