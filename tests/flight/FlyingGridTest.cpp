/*
 * Checks how a flying grid prepares its nodes and how taking one node out and putting it back
 * rewrites ids and links. Each test builds a grid through MakeGrid, calls DisableNode or
 * EnableNode, then compares the node list with literal values, a reference grid or the authored
 * graph. The grid holds at most one disabled node at a time, so a disable must be followed by an
 * enable before the next can take effect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "FlightFixture.h"
#include "platform/engine/Engine.h"

using namespace flight_test;
using platform::Vector2;

namespace {

// Keeps list order, so comparing two results also catches reordered neighbours; LinkSets is the
// variant that ignores order.
std::vector<std::vector<int>> Links(const std::vector<AdvanceNode>& nodes) {
    std::vector<std::vector<int>> out;
    for (const AdvanceNode& n : nodes) out.push_back(n.neighbours);
    return out;
}

std::vector<std::set<int>> LinkSets(const std::vector<AdvanceNode>& nodes) {
    std::vector<std::set<int>> out;
    for (const AdvanceNode& n : nodes) out.emplace_back(n.neighbours.begin(), n.neighbours.end());
    return out;
}

// Neighbour entries are indices into the node list, so ids must stay equal to indices whenever
// nodes are removed or restored.
void ExpectIdsAreIndices(const std::vector<AdvanceNode>& nodes) {
    for (size_t i = 0; i < nodes.size(); ++i) EXPECT_EQ(nodes[i].id, static_cast<int>(i));
}

}  // namespace

TEST(FlyingGrid, AwakeNumbersNodesFixesWorldPositionsAndDropsUnknownNeighbours) {
    platform::Engine engine;
    ErrorLog log;
    std::vector<AdvanceNode> nodes = {AdvanceNode(42, {1, 0}), AdvanceNode(7, {0, 1}),
                                      AdvanceNode(7, {0, 0})};
    // With three nodes the valid indices are 0 to 2, so 3 and -1 are dropped and {1, 2} remains in
    // its order.
    nodes[0].neighbours = {1, 3, 2, -1};
    nodes[1].neighbours = {0};
    // Moved, turned a quarter left, doubled and pushed back: z must not leak in.
    AdvanceFlyingGrid* grid = MakeGrid(nodes, {10, 5, 3}, {0, 0, 90}, {2, 2, 1});

    ExpectIdsAreIndices(grid->nodes);
    // Local (1, 0) doubles to (2, 0), turns to (0, 2) and moves by (10, 5) to (10, 7).
    EXPECT_NEAR(grid->nodes[0].worldPosition.x, 10.0f, 1e-5f);
    EXPECT_NEAR(grid->nodes[0].worldPosition.y, 7.0f, 1e-5f);
    EXPECT_NEAR(grid->nodes[1].worldPosition.x, 8.0f, 1e-5f);
    EXPECT_NEAR(grid->nodes[1].worldPosition.y, 5.0f, 1e-5f);
    EXPECT_EQ(grid->nodes[0].position, (Vector2{1, 0}));
    EXPECT_EQ(grid->nodes[0].neighbours, (std::vector<int>{1, 2}));
    // One line for each dropped neighbour; the authored ids 42, 7 and 7 are replaced without an
    // error.
    EXPECT_EQ(log.lines.size(), 2u);

    // Fixed once: moving the grid later does not move the nodes.
    grid->transform()->SetLocalPosition({0, 0, 0});
    engine.Frame(1.0f / 60);
    EXPECT_NEAR(grid->nodes[0].worldPosition.y, 7.0f, 1e-5f);
}

TEST(FlyingGrid, DisableNodeRenumbersAndUnlinks) {
    platform::Engine engine;
    AdvanceFlyingGrid* grid = MakeGrid(SmallGraph());
    grid->DisableNode(3);

    ASSERT_EQ(grid->nodes.size(), 7u);
    ExpectIdsAreIndices(grid->nodes);
    // Old nodes 4 to 7 move down to 3 to 6 and links to them follow: old 4 had {3, 5}, loses 3,
    // and its 5 becomes 4.
    const std::vector<std::vector<int>> expected = {{1, 2}, {0}, {0}, {4}, {3}, {}, {1}};
    EXPECT_EQ(Links(grid->nodes), expected);
    EXPECT_EQ(grid->nodes[3].position, (Vector2{6, 0}));
    ASSERT_TRUE(grid->disabledNode().has_value());
    EXPECT_EQ(grid->disabledNode()->id, 3);
    // The removed node keeps its links in the old numbering, where 4 is the node now at index 3.
    EXPECT_EQ(grid->disabledNode()->neighbours, (std::vector<int>{1, 2, 4}));
}

TEST(FlyingGrid, CallsInTheWrongStateChangeNothing) {
    struct Case {
        const char* name;
        std::vector<int> disables;  // DisableNode calls in order
        bool enableFirst;           // EnableNode before them
        int disabledId;             // -1: nothing out afterwards
        size_t errors;
    };
    const std::vector<Case> cases = {
        {"second disable while one node is out", {3, 0}, false, 3, 0},
        {"enable with nothing disabled", {}, true, -1, 0},
        {"disable an id below the list", {-1}, false, -1, 1},
        {"disable an id past the list", {8}, false, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Engine engine;
        ErrorLog log;
        AdvanceFlyingGrid* grid = MakeGrid(SmallGraph());
        AdvanceFlyingGrid* reference = MakeGrid(SmallGraph());
        // The reference gets only the one valid disable, so equal links and ids prove the extra
        // calls changed nothing.
        if (c.disabledId >= 0)
            reference->DisableNode(c.disabledId);

        if (c.enableFirst)
            grid->EnableNode();
        for (int id : c.disables) grid->DisableNode(id);

        EXPECT_EQ(Links(grid->nodes), Links(reference->nodes));
        EXPECT_EQ(Ids(grid->nodes), Ids(reference->nodes));
        EXPECT_EQ(grid->disabledNode().has_value(), c.disabledId >= 0);
        if (grid->disabledNode()) {
            EXPECT_EQ(grid->disabledNode()->id, c.disabledId);
        }
        EXPECT_EQ(log.lines.size(), c.errors);
    }
}

// Every node in turn, the one-way hop (7 into 1) included: the authored links
// come back, although restored entries may sit at the end of a list.
TEST(FlyingGrid, DisableThenEnableRestoresIdsPositionsAndLinks) {
    const std::vector<AdvanceNode> authored = SmallGraph();
    for (int k = 0; k < static_cast<int>(authored.size()); ++k) {
        SCOPED_TRACE("node " + std::to_string(k));
        platform::Engine engine;
        AdvanceFlyingGrid* grid = MakeGrid(authored);
        grid->DisableNode(k);
        grid->EnableNode();

        ASSERT_EQ(grid->nodes.size(), authored.size());
        ExpectIdsAreIndices(grid->nodes);
        EXPECT_FALSE(grid->disabledNode().has_value());
        EXPECT_EQ(grid->nodes[static_cast<size_t>(k)].position, authored[static_cast<size_t>(k)].position);
        EXPECT_EQ(LinkSets(grid->nodes), LinkSets(authored));
        // And the grid can be closed again.
        grid->DisableNode(k);
        // This succeeds only if EnableNode emptied the disabled slot, because a disable while a
        // node is out is ignored.
        EXPECT_EQ(grid->nodes.size(), authored.size() - 1);
    }
}
