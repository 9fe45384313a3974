#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "FlyingControllerFixture.h"
#include "hole/common/CommonConstants.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"

using namespace flight_test;
using platform::Vector2;
using platform::Vector3;

namespace {

const Vector3 kRight = Commons::CommonConstants::HORIZONTAL_FORWARD_ORIENTATION;
const Vector3 kLeft = Commons::CommonConstants::HORIZONTAL_BACKWARD_ORIENTATION;

bool Contains(const std::vector<Vector2>& positions, Vector2 p) {
    return std::find(positions.begin(), positions.end(), p) != positions.end();
}

float Largest(const std::vector<float>& values) {
    float m = 0.0f;
    for (float v : values) m = std::max(m, std::fabs(v));
    return m;
}

struct PointsCase {
    const char* name;
    std::vector<Vector2> nodes;
    bool linked;
    Vector2 from;
    Vector2 to;
    std::vector<Vector2> points;  // the curve points at take-off
};

}  // namespace

// The point list at take-off for routes of every length, and the flight that
// follows it: each passed-through point is met exactly and the target is the
// last position.
TEST(Flight, RoutesOfOneTwoAndThreeNodesGiveTheirCurvePoints) {
    const std::vector<PointsCase> cases = {
        {"one node: a single curve bent towards it",
         {{2, 3}},
         true,
         {0, 0},
         {4, 0},
         {{0, 0}, {2, 3}, {4, 0}}},
        {"two nodes: their midpoint is passed through",
         {{1, 2}, {3, 2}},
         true,
         {0, 0},
         {4, 0},
         {{0, 0}, {1, 2}, {2, 2}, {3, 2}, {4, 0}}},
        {"three nodes: odd already, nothing inserted",
         {{1, 2}, {2, 3}, {3, 2}},
         true,
         {0, 0},
         {4, 0},
         {{0, 0}, {1, 2}, {2, 3}, {3, 2}, {4, 0}}},
        // The route is [goal] alone, so this is a single curve towards the goal node.
        {"unreachable goal", {{1, 2}, {3, 2}}, false, {0, 0}, {4, 0}, {{0, 0}, {3, 2}, {4, 0}}},
    };
    for (const PointsCase& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Engine engine;
        MakeGrid(Nodes(c.nodes, c.linked));
        Flyer flyer(c.from);
        flyer.FlyTo(c.to);
        ASSERT_TRUE(flyer.WaitForSearch());
        EXPECT_EQ(flyer.log.started, 0);  // never inside FlyTo
        flyer.Frame(engine);
        ASSERT_EQ(flyer.log.started, 1);
        EXPECT_EQ(flyer.flight->flightPoints(), c.points);
        EXPECT_EQ(flyer.log.positions[0], c.from);  // the first step stands on the start

        for (int i = 0; i < 2000 && flyer.log.finished == 0; ++i) flyer.Frame(engine);
        ASSERT_EQ(flyer.log.finished, 1);
        for (size_t k = 2; k + 1 < c.points.size(); k += 2)
            EXPECT_TRUE(Contains(flyer.log.positions, c.points[k])) << "point " << k;
        EXPECT_EQ(flyer.log.positions.back(), c.to);
        EXPECT_EQ(flyer.go->transform()->position().z, 0.0f);
        EXPECT_FALSE(flyer.flight->IsFlying());
        EXPECT_TRUE(flyer.flight->flightPoints().empty());
    }
}

TEST(Flight, WithoutFlightNodesThereIsNoPathAndFlyToStillLands) {
    {
        platform::Engine engine;
        EXPECT_FALSE(Flyer({0, 0}).flight->HavePath());
    }
    {
        platform::Engine engine;
        MakeGrid(Nodes({{1, 1}}));
        EXPECT_TRUE(Flyer({0, 0}).flight->HavePath());
    }
    platform::Engine engine;
    MakeGrid({});
    Flyer flyer({0, 0});
    EXPECT_FALSE(flyer.flight->HavePath());  // an empty grid counts as none

    // Misuse still gets a landing: a straight curve, taking off a frame later.
    flyer.FlyTo({4, 2});
    EXPECT_EQ(flyer.log.started, 0);
    flyer.Frame(engine);
    EXPECT_EQ(flyer.flight->flightPoints(), (std::vector<Vector2>{{0, 0}, {2, 1}, {4, 2}}));
    for (int i = 0; i < 200 && flyer.log.finished == 0; ++i) flyer.Frame(engine);
    EXPECT_EQ(flyer.log.finished, 1);
    EXPECT_EQ(flyer.position(), (Vector2{4, 2}));
}

// Nodes 0 and 1 lie symmetrically about x = 0, node 2 high above them; all are
// linked. Whichever of 0 and 1 is listed first wins a tie.
TEST(Flight, EqualDistancesPickTheEarlierNode) {
    struct Case {
        const char* name;
        std::vector<Vector2> nodes;
        Vector2 from;
        Vector2 to;
        std::vector<Vector2> route;
    };
    const std::vector<Case> cases = {
        {"goal tie", {{-1, 2}, {1, 2}, {0, 6}}, {0, 8}, {0, 0}, {{0, 6}, {-1, 2}}},
        {"goal tie, order swapped", {{1, 2}, {-1, 2}, {0, 6}}, {0, 8}, {0, 0}, {{0, 6}, {1, 2}}},
        {"start tie", {{-1, 2}, {1, 2}, {0, 6}}, {0, 2}, {0, 7}, {{-1, 2}, {0, 6}}},
        {"start tie, order swapped", {{1, 2}, {-1, 2}, {0, 6}}, {0, 2}, {0, 7}, {{1, 2}, {0, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Engine engine;
        std::vector<AdvanceNode> nodes = Nodes(c.nodes);
        nodes[0].neighbours = {1, 2};
        nodes[1].neighbours = {0, 2};
        nodes[2].neighbours = {0, 1};
        MakeGrid(std::move(nodes));
        Flyer flyer(c.from);
        flyer.FlyTo(c.to);
        ASSERT_TRUE(flyer.WaitForSearch());
        flyer.Frame(engine);
        std::vector<Vector2> route;
        for (const AdvanceNode& n : flyer.flight->path) route.push_back(n.worldPosition);
        EXPECT_EQ(route, c.route);
    }
}

// Facing follows the segment's end against its start, set once per segment:
// the first segment runs straight up (bending right on the way) and keeps the
// left facing; the second ends to the right and faces right although it first
// swings left towards its control point.
TEST(Flight, FacingIsSetPerSegmentAndKeptOnAVerticalOne) {
    platform::Engine engine;
    MakeGrid(Nodes({{1, 2}, {-1, 4}}));  // midpoint (0, 3), right above the start
    Flyer flyer({0, 0});
    flyer.go->transform()->SetLocalScale(kLeft);
    flyer.FlyTo({1.5f, 5.5f});
    ASSERT_TRUE(flyer.WaitForSearch());

    std::vector<Vector2> secondSegment;
    bool rightwardBeforeVertex = false;
    for (int i = 0; i < 600 && flyer.log.finished == 0; ++i) {
        const size_t ahead = flyer.flight->flightPoints().size();
        const float xBefore = flyer.position().x;
        flyer.Frame(engine);
        if (flyer.log.finished)
            break;
        const size_t segmentPoints = ahead == 0 ? 5 : ahead;  // the take-off frame builds the list
        if (segmentPoints == 5) {
            EXPECT_EQ(flyer.go->transform()->localScale(), kLeft) << "frame " << i;
            rightwardBeforeVertex |= flyer.position().x > xBefore;
        } else {
            EXPECT_EQ(flyer.go->transform()->localScale(), kRight) << "frame " << i;
            secondSegment.push_back(flyer.position());
        }
    }
    ASSERT_EQ(flyer.log.finished, 1);
    EXPECT_TRUE(rightwardBeforeVertex);
    ASSERT_GE(secondSegment.size(), 3u);
    EXPECT_LT(secondSegment[2].x, secondSegment[0].x);  // it did swing left
}

// Near-constant speed along the curve: each frame covers about speed x frame
// time, and the flight takes about its length / speed. A route that begins on
// its first node (the curve's speed is zero at the start) must not skip the
// segment in one frame.
TEST(Flight, SpeedAlongTheCurveIsNearConstant) {
    struct Case {
        const char* name;
        Vector2 from;
    };
    for (const Case& c : {Case{"golfer off the nodes", {0, 0}}, Case{"golfer on the first node", {1, 2}}}) {
        SCOPED_TRACE(c.name);
        platform::Engine engine;
        MakeGrid(Nodes({{1, 2}, {3, 3}, {5, 2}, {7, 0}}));
        Flyer flyer(c.from, 3.0f);
        ASSERT_TRUE(flyer.FlyAll(engine, {9, 1}));
        const float step = 3.0f * kFrame;
        const std::vector<Vector2>& p = flyer.log.positions;
        float length = 0.0f;
        int steady = 0;
        for (size_t i = 1; i < p.size(); ++i) {
            const float moved = Vector2::Distance(p[i - 1], p[i]);
            length += moved;
            EXPECT_LE(moved, 2.0f * step) << "frame " << i;
            steady += std::fabs(moved - step) < 0.1f * step;
        }
        // Segment ends drop their overshoot; every other frame is on speed.
        EXPECT_GE(steady, static_cast<int>(p.size()) - 6);
        const float seconds = static_cast<float>(p.size() - 1) * kFrame;
        EXPECT_NEAR(seconds, length / 3.0f, 0.1f);
    }
}

// A single segment starts in the closing mode: from rest the body never moves;
// after an interrupted flight left it mid-bob, it returns straight to rest.
TEST(Flight, ASingleSegmentFlightDoesNotBob) {
    platform::Random::InitState(11);
    platform::Engine engine;
    MakeGrid(Nodes({{2, 3}, {10, 3}, {14, 3}, {18, 3}}));
    Flyer flyer({0, 0});
    ASSERT_TRUE(flyer.FlyAll(engine, {3, 0}));  // one node on the route: one curve
    EXPECT_EQ(Largest(flyer.log.bodyOffsets), 0.0f);

    // A long flight bobs; stopped in the air, the body keeps its offset and goal.
    flyer.log = {};
    flyer.FlyTo({19, 0});
    ASSERT_TRUE(flyer.WaitForSearch());
    for (int i = 0; i < 90; ++i) flyer.Frame(engine);
    EXPECT_GT(Largest(flyer.log.bodyOffsets), 0.03f);
    flyer.flight->StopInFlight();
    ASSERT_NE(flyer.flight->goalYDisplacement, 0.0f);

    flyer.log = {};
    flyer.go->transform()->SetPosition({17, 1, 0});
    ASSERT_TRUE(flyer.FlyAll(engine, {18.5f, 0}));  // the last node is nearest both ends
    ASSERT_EQ(flyer.flight->path.size(), 1u);
    ASSERT_GE(flyer.log.bodyOffsets.size(), 3u);
    EXPECT_LE(Largest(flyer.log.bodyOffsets), 2.0f * FlyingController::upSpeed * kFrame + 1e-6f);
    flyer.log.bodyOffsets.erase(flyer.log.bodyOffsets.begin());
    EXPECT_EQ(Largest(flyer.log.bodyOffsets), 0.0f);
}

// Over a long flight the body stays within the amplitudes, bobs on the way and
// is back at rest before the landing.
TEST(Flight, TheBodyBobsWithinItsAmplitudesAndClosesOnTheLastSegment) {
    platform::Random::InitState(5);
    platform::Engine engine;
    MakeGrid(Nodes({{2, 2}, {6, 3}, {10, 2}, {14, 3}, {18, 2}}));
    Flyer flyer({0, 0});
    ASSERT_TRUE(flyer.FlyAll(engine, {20, 0}));
    const std::vector<float>& y = flyer.log.bodyOffsets;
    float lowest = 0.0f;
    float highest = 0.0f;
    for (float v : y) {
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_GT(highest, 0.05f - 1e-6f);  // every upward goal is at least 0.05
    EXPECT_LT(lowest, -0.025f + 1e-6f);
    EXPECT_LE(highest, FlyingController::topAmplitude + 0.02f);
    EXPECT_GE(lowest, FlyingController::bottomAmplitude - 0.02f);
    // The last segment (from node 3 to the target) is long enough to settle.
    const std::vector<float> lastFrames(y.end() - 20, y.end());
    EXPECT_EQ(Largest(lastFrames), 0.0f);
}

TEST(Flight, StopInFlightHangsInTheAirAndNeverReportsLanding) {
    platform::Engine engine;
    MakeGrid(Nodes({{1, 2}, {3, 3}, {5, 2}}));

    Flyer flyer({0, 0});
    flyer.FlyTo({6, 0});
    ASSERT_TRUE(flyer.WaitForSearch());
    for (int i = 0; i < 30; ++i) flyer.Frame(engine);
    flyer.flight->StopInFlight();
    const Vector2 hanging = flyer.position();
    EXPECT_GT(hanging.y, 0.5f);
    for (int i = 0; i < 300; ++i) flyer.Frame(engine);
    EXPECT_EQ(flyer.position(), hanging);
    EXPECT_EQ(flyer.log.started, 1);
    EXPECT_EQ(flyer.log.finished, 0);
    EXPECT_FALSE(flyer.flight->IsFlying());

    // Stopped while the route is still being searched: he never takes off.
    Flyer waiting({0, 0});
    waiting.FlyTo({6, 0});
    waiting.flight->StopInFlight();
    EXPECT_FALSE(waiting.flight->IsSearching());
    for (int i = 0; i < 30; ++i) waiting.Frame(engine);
    EXPECT_EQ(waiting.log.started, 0);
    EXPECT_EQ(waiting.position(), (Vector2{0, 0}));

    // From the air a new flight starts where he hangs.
    flyer.log = {};
    ASSERT_TRUE(flyer.FlyAll(engine, {6, 0}));
    EXPECT_EQ(flyer.log.positions[flyer.log.startedAtFrame], hanging);
}

TEST(Flight, ResetStateForgetsTheSearchTheFlightAndTheBobbing) {
    platform::Random::InitState(3);
    platform::Engine engine;
    MakeGrid(Nodes({{1, 2}, {3, 3}, {5, 2}}));
    Flyer flyer({0, 0});

    // The search's answer is never used.
    flyer.FlyTo({6, 0});
    ASSERT_TRUE(flyer.WaitForSearch());
    flyer.flight->ResetState();
    for (int i = 0; i < 10; ++i) flyer.Frame(engine);
    EXPECT_EQ(flyer.log.started, 0);
    EXPECT_FALSE(flyer.flight->IsSearching());

    // Mid-flight: stopped, path and callbacks gone, body at rest.
    flyer.FlyTo({6, 0});
    ASSERT_TRUE(flyer.WaitForSearch());
    for (int i = 0; i < 40; ++i) flyer.Frame(engine);
    ASSERT_TRUE(flyer.flight->IsFlying());
    flyer.flight->ResetState();
    EXPECT_FALSE(flyer.flight->IsFlying());
    EXPECT_TRUE(flyer.flight->path.empty());
    EXPECT_FALSE(flyer.flight->flightStarted);
    EXPECT_FALSE(flyer.flight->flightFinished);
    EXPECT_EQ(flyer.flight->yDisplacement, 0.0f);
    EXPECT_EQ(flyer.flight->displacementYSpeed, 0.0f);
    EXPECT_EQ(flyer.flight->goalYDisplacement, 0.0f);
    EXPECT_EQ(flyer.body->transform()->localPosition(), Flyer::kBodyRest);
    for (int i = 0; i < 300; ++i) flyer.Frame(engine);
    EXPECT_EQ(flyer.log.finished, 0);

    // And the controller flies again afterwards.
    flyer.go->transform()->SetPosition({0, 0, 0});
    flyer.log = {};
    EXPECT_TRUE(flyer.FlyAll(engine, {6, 0}));
    EXPECT_EQ(flyer.log.started, 1);
}

// Only the latest request is flown and only its callbacks run; the landing
// belongs to the flight that was running even if a request comes in meanwhile.
TEST(Flight, ANewRequestReplacesTheSearchAndItsCallbacks) {
    platform::Engine engine;
    MakeGrid(Nodes({{1, 2}, {3, 3}, {5, 2}, {7, 0}}));
    Flyer flyer({0, 0});
    int firstStarted = 0;
    int firstFinished = 0;
    flyer.flight->FlyTo(
        {4, 0}, [&] { ++firstStarted; }, [&] { ++firstFinished; });
    flyer.FlyTo({8, 0});
    ASSERT_TRUE(flyer.WaitForSearch());
    for (int i = 0; i < 2000 && flyer.log.finished == 0; ++i) flyer.Frame(engine);
    EXPECT_EQ(flyer.log.finished, 1);
    EXPECT_EQ(flyer.position(), (Vector2{8, 0}));
    EXPECT_EQ(firstStarted + firstFinished, 0);
    EXPECT_EQ(flyer.flight->path.size(), 4u);

    // Asked again in the air: the running flight gives way when the new route
    // arrives, from where he is, and only the new landing is reported.
    flyer.log = {};
    flyer.flight->FlyTo(
        {0, 0}, [&] { ++firstStarted; }, [&] { ++firstFinished; });
    ASSERT_TRUE(flyer.WaitForSearch());
    for (int i = 0; i < 20; ++i) flyer.Frame(engine);
    ASSERT_EQ(firstStarted, 1);
    flyer.FlyTo({6, 4});
    ASSERT_TRUE(flyer.WaitForSearch());
    const Vector2 turnedAt = flyer.position();
    for (int i = 0; i < 2000 && flyer.log.finished == 0; ++i) flyer.Frame(engine);
    EXPECT_EQ(flyer.log.finished, 1);
    EXPECT_EQ(firstFinished, 0);
    EXPECT_EQ(flyer.log.positions[flyer.log.startedAtFrame], turnedAt);
    EXPECT_EQ(flyer.position(), (Vector2{6, 4}));
}

// A landing callback may send the golfer on at once (a mechanism does), and a
// take-off callback may stop the flight it announces.
TEST(Flight, CallbacksMayStartOrStopFlights) {
    platform::Engine engine;
    MakeGrid(Nodes({{1, 2}, {3, 3}}));
    Flyer flyer({0, 0});
    int landings = 0;
    flyer.flight->FlyTo({4, 0}, nullptr, [&] {
        ++landings;
        if (landings == 1)
            flyer.flight->FlyTo({0, 0}, nullptr, [&] { ++landings; });
    });
    for (int i = 0; i < 2000 && landings < 2; ++i) {
        flyer.WaitForSearch();
        flyer.Frame(engine);
    }
    EXPECT_EQ(landings, 2);
    EXPECT_EQ(flyer.position(), (Vector2{0, 0}));

    flyer.flight->FlyTo(
        {4, 0}, [&] { flyer.flight->StopInFlight(); }, [&] { ++landings; });
    ASSERT_TRUE(flyer.WaitForSearch());
    for (int i = 0; i < 200; ++i) flyer.Frame(engine);
    EXPECT_EQ(landings, 2);
    EXPECT_FALSE(flyer.flight->IsFlying());
    EXPECT_EQ(flyer.position(), (Vector2{0, 0}));
}

namespace {

// Asks for a flight from its Update, earlier in the frame than the flyer's,
// and waits there until the worker is done.
class EarlyRequester : public platform::Behaviour {
    CF_COMPONENT(EarlyRequester)
public:
    Flyer* flyer = nullptr;
    bool asked = false;
    void Update() override {
        if (asked || !flyer)
            return;
        asked = true;
        flyer->FlyTo({4, 0});
        flyer->WaitForSearch();
    }
};

}  // namespace

TEST(Flight, TakeOffComesInALaterFrameThanTheRequest) {
    platform::Engine engine;
    MakeGrid(Nodes({{1, 2}, {3, 2}}));
    auto* requester = platform::GameObject::Create("Requester")->AddComponent<EarlyRequester>();
    Flyer flyer({0, 0});
    requester->flyer = &flyer;
    flyer.Frame(engine);
    ASSERT_TRUE(requester->asked);
    EXPECT_EQ(flyer.log.started, 0);
    flyer.Frame(engine);
    EXPECT_EQ(flyer.log.started, 1);
}
