#include <gtest/gtest.h>

#include "FlightFixture.h"
#include "platform/engine/Engine.h"

using namespace flight_test;

namespace {

struct RouteCase {
    const char* name;
    int start;
    int goal;
    std::vector<int> route;
    bool upperArcFirst = true;
    int disable = -1;  // node taken out of the grid before the search
};

}  // namespace

// Ids in each expected route are those of the graph the search ran on.
TEST(PathSearch, RoutesOverTheFixtureGraph) {
    const std::vector<RouteCase> cases = {
        {"start is the goal", 2, 2, {2}},
        {"goal next to the start", 3, 4, {3, 4}},
        {"several hops", 0, 5, {0, 1, 3, 4, 5}},
        {"tie: the way discovered first wins", 0, 3, {0, 1, 3}},
        {"tie: the other way when it is discovered first", 0, 3, {0, 2, 3}, false},
        {"isolated goal", 0, 6, {6}},
        {"one-way hop along its direction", 7, 0, {7, 1, 0}},
        {"one-way hop is not walked backwards", 1, 7, {7}},
        // Old 4 is 3 once 3 is out, and nothing leads there any more.
        {"goal behind the disabled node", 0, 3, {3}, true, 3},
        // Without 1 the route goes below (old 2, 3, 4, 5).
        {"detour around the disabled node", 0, 4, {0, 1, 2, 3, 4}, true, 1},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Engine engine;
        AdvanceFlyingGrid* grid = MakeGrid(SmallGraph(c.upperArcFirst));
        if (c.disable >= 0)
            grid->DisableNode(c.disable);
        EXPECT_EQ(Search(grid->nodes, c.start, c.goal), c.route);
    }
}

TEST(PathSearch, RouteCarriesTheGridNodesWorldPositions) {
    platform::Engine engine;
    AdvanceFlyingGrid* grid = MakeGrid(SmallGraph(), {100, 50, 0});
    AdvancePathFindingJob job(grid->nodes);
    job.FindPathAsync(grid->nodes[0], grid->nodes[5]);
    ASSERT_TRUE(PollUntilDone(job));
    ASSERT_EQ(job.path().size(), 5u);
    EXPECT_EQ(job.path()[1].worldPosition, (platform::Vector2{102, 51}));
    EXPECT_EQ(job.path()[4].worldPosition, (platform::Vector2{108, 50}));
    for (const AdvanceNode& n : job.path()) EXPECT_EQ(n.cameFrom, nullptr) << n;
}

TEST(PathSearch, MisuseIsRefusedAndLogged) {
    ErrorLog log;
    const std::vector<AdvanceNode> nodes = SmallGraph();

    // A node that is not in the searched graph still ends the job with [goal].
    AdvancePathFindingJob stranger(nodes);
    stranger.FindPathAsync(nodes[0], AdvanceNode(42, {0, 0}));
    ASSERT_TRUE(PollUntilDone(stranger));
    EXPECT_EQ(Ids(stranger.path()), (std::vector<int>{42}));

    // The route is not readable before the poll has seen the job done, and a
    // second start leaves the first search alone.
    AdvancePathFindingJob job(nodes);
    job.FindPathAsync(nodes[0], nodes[5]);
    EXPECT_TRUE(job.path().empty());
    job.FindPathAsync(nodes[0], nodes[6]);
    ASSERT_TRUE(PollUntilDone(job));
    EXPECT_EQ(Ids(job.path()), (std::vector<int>{0, 1, 3, 4, 5}));
    EXPECT_EQ(log.lines.size(), 3u);
}
