// The flight in a scene file: a wall between the flyer and the ball, flight
// nodes arching over it, and the development overlay that shows them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlyingControllerFixture.h"
#include "flight/FlightDebugOverlay.h"
#include "platform/engine/Application.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"

using namespace flight_test;
using platform::Engine;
using platform::Vector2;

namespace {

Vector2 Plane(platform::GameObject* go) {
    const platform::Vector3 p = go->transform()->position();
    return {p.x, p.y};
}

// Counts what the world was given to draw, just before the render system takes it.
class QueueProbe : public platform::EngineSystem {
public:
    platform::RenderSystem* render = nullptr;
    size_t submitted = 0;
    void Render() override { submitted = render->world().queue().size(); }
};

struct FlightScene {
    Engine engine;
    platform::InputSystem* input = nullptr;
    QueueProbe* probe = nullptr;
    FlyingController* flight = nullptr;
    platform::Collider2D* wall = nullptr;
    platform::GameObject* flyer = nullptr;
    platform::GameObject* body = nullptr;
    Vector2 ball;

    bool Load() {
        platform::Application::SetAssetsDir(CF_TEST_FIXTURES);
        input = engine.AddSystem<platform::InputSystem>();
        engine.AddSystem<platform::PhysicsWorld>();
        probe = engine.AddSystem<QueueProbe>();
        probe->render = engine.AddSystem<platform::RenderSystem>();
        std::string error;
        if (!platform::SceneManager::LoadSceneNow("flight_fixture", &error)) {
            ADD_FAILURE() << error;
            return false;
        }
        flyer = engine.Find("Flyer");
        body = engine.Find("Body");
        wall = engine.Find("Wall")->GetComponent<platform::Collider2D>();
        flight = flyer->GetComponent<FlyingController>();
        ball = Plane(engine.Find("Ball"));
        engine.Frame(kFrame);
        return flight && wall && body;
    }

    void PressKey(platform::KeyCode key) {
        input->Push(platform::InputEvent::Key(platform::InputEventType::KeyDown, key));
        input->Push(platform::InputEvent::Key(platform::InputEventType::KeyUp, key));
    }
};

}  // namespace

TEST(FlightScene, TheFlyerCurvesOverTheWallToTheBallAndLands) {
    FlightScene scene;
    ASSERT_TRUE(scene.Load());
    EXPECT_TRUE(scene.flight->HavePath());
    EXPECT_EQ(scene.flight->speed, 3.5f);
    const Vector2 start = Plane(scene.flyer);
    const float bodyRest = scene.body->transform()->localPosition().y;
    // The straight way is blocked.
    ASSERT_TRUE(scene.wall->OverlapPoint(Vector2::Lerp(start, scene.ball, 0.5f)));

    int started = 0;
    int finished = 0;
    scene.flight->FlyTo(
        scene.ball, [&] { ++started; }, [&] { ++finished; });
    std::vector<Vector2> route;
    int frames = 0;
    float highest = start.y;
    for (; frames < 1200 && finished == 0; ++frames) {
        if (const AdvancePathFindingJob* job = scene.flight->pathFindingJob())
            while (!job->IsDone()) std::this_thread::yield();
        scene.engine.Frame(kFrame);
        const Vector2 at = Plane(scene.flyer);
        EXPECT_FALSE(scene.wall->OverlapPoint(at)) << "frame " << frames << " at " << at.x << ", " << at.y;
        EXPECT_FALSE(scene.wall->OverlapPoint(Plane(scene.body))) << "frame " << frames;
        highest = std::max(highest, at.y);
        if (route.empty())
            for (const AdvanceNode& n : scene.flight->path) route.push_back(n.worldPosition);
    }
    ASSERT_EQ(finished, 1);
    EXPECT_EQ(started, 1);
    // The grid object stands at x = 1: the route is in world space.
    EXPECT_EQ(route, (std::vector<Vector2>{{1, 1}, {2.5f, 3.5f}, {4, 4.2f}, {5.5f, 3.5f}, {7, 1}}));
    EXPECT_GT(highest, 3.0f);  // over the wall's top
    EXPECT_EQ(Plane(scene.flyer), scene.ball);
    EXPECT_EQ(scene.body->transform()->localPosition().y, bodyRest);
    // The detour is longer than the straight line.
    EXPECT_GT(frames * kFrame, Vector2::Distance(start, scene.ball) / 3.5f + 0.5f);
}

TEST(FlightScene, TheDebugOverlayShowsTheGridAndTheRouteOnItsKey) {
    if (!QuillonStudio::Debug::Log::SinkEnabled())
        GTEST_SKIP() << "the overlay exists in development builds only";
    FlightScene scene;
    ASSERT_TRUE(scene.Load());
    EXPECT_EQ(scene.probe->submitted, 0u);

    // Five nodes and four two-way links.
    scene.PressKey(FlightDebugOverlay::kToggleKey);
    scene.engine.Frame(kFrame);
    EXPECT_EQ(scene.probe->submitted, 9u);

    // In flight: the five route nodes and the curve ahead come on top.
    scene.flight->FlyTo(scene.ball, nullptr, nullptr);
    while (!scene.flight->pathFindingJob()->IsDone()) std::this_thread::yield();
    scene.engine.Frame(kFrame);
    EXPECT_EQ(scene.probe->submitted, 15u);

    // A door takes node 2 out: four nodes, two links, and the node shown apart.
    scene.flight->ResetState();
    scene.flight->flyingGrid->DisableNode(2);
    scene.engine.Frame(kFrame);
    EXPECT_EQ(scene.probe->submitted, 7u);

    scene.PressKey(FlightDebugOverlay::kToggleKey);
    scene.engine.Frame(kFrame);  // the key goes down
    scene.engine.Frame(kFrame);
    EXPECT_EQ(scene.probe->submitted, 0u);
}

// A link listed on both ends is one line; a one-way link is a line of its own colour.
TEST(FlightScene, TheOverlayDrawsEachLinkOnce) {
    Engine engine;
    AdvanceFlyingGrid* grid = MakeGrid(SmallGraph());
    FlightDebugOverlay overlay;
    platform::RenderQueue queue;
    overlay.Submit(queue, grid, {}, {}, 0.0f);
    // Eight nodes; six two-way links and the one-way hop from 7 to 1.
    EXPECT_EQ(queue.size(), 8u + 6u + 1u);
}
