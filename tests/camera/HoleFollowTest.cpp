/*
 * Plays one stroke on a physically simulated hole and follows the camera through it: down from the
 * sky at the start of the level, locked to the ball by the shot, gliding once the ball stops, and
 * free again at the end. WideHole wires ball, golfer, input, camera and hole controller together
 * by hand, and the test then drives them only by starting the level, shooting and running frames.
 * On-screen limits are sampled after each frame of the flight, so a brief loss of the ball shows
 * up too.
 */
#include <algorithm>

#include "CameraFixture.h"
#include "audio/BallSoundController.h"
#include "golfer/RurevController.h"
#include "hole/SceneController.h"
#include "input/InputManager.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

using namespace camera_test;

namespace {

// A real hole, much wider than the view: ground from x = -5 to 125 (top at
// y = 0), the level rectangle (-2, -2)..(120, 30), the tee at (2, 0.1), the cup
// far away at x = 118. The camera starts in the sky and is brought down by the
// hole's start, as in the game.
struct WideHole {
    // The engine must stay the first member: physics is initialised from it, and members are built
    // in declaration order and destroyed in reverse.
    platform::Engine engine;
    platform::PhysicsWorld* physics = engine.AddSystem<platform::PhysicsWorld>();
    TheBall* ball = nullptr;
    platform::Camera* camera = nullptr;
    CameraController* controller = nullptr;
    SceneController* hole = nullptr;
    int stops = 0;

    WideHole() {
        platform::Screen::Set(kW, kH);
        Box("Ground", {60, -0.5f}, {130, 1});
        platform::BoxCollider2D* cup = Box("Cup", {118, 0.2f}, {0.4f, 0.4f});
        // As a trigger the cup reports overlaps without pushing the ball away.
        cup->SetTrigger(true);

        platform::GameObject* b = platform::GameObject::Create("Ball");
        b->tag = "Ball";
        b->transform()->SetPosition({2, 0.1f, 0});
        auto* body = b->AddComponent<platform::Rigidbody2D>();
        body->SetDrag(0.3f);
        body->SetAngularDrag(0.5f);
        auto* collider = b->AddComponent<platform::CircleCollider2D>();
        collider->SetRadius(0.1f);
        collider->SetFriction(0.6f);
        auto* sound = b->AddComponent<BallSoundController>();
        ball = b->AddComponent<TheBall>();
        ball->rb2d = body;
        ball->soundController = sound;
        ball->FORCE_MULTIPLAYER = 500;

        RurevController* golfer = platform::GameObject::Create("Golfer")->AddComponent<RurevController>();
        platform::GameObject::Create("Input")->AddComponent<com::quillonstudio::input::InputManager>();
        platform::Transform* ll = CameraFixture::Marker("LowerLeft", {-2, -2});
        platform::Transform* ur = CameraFixture::Marker("UpperRight", {120, 30});
        platform::Transform* tee = CameraFixture::Marker("Tee", {2, 0.1f});

        platform::GameObject* cam = platform::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        // The object stays inactive until both corner limits are assigned, so the controller does
        // not wake without them. The hole object below is built the same way.
        cam->SetActive(false);
        cam->transform()->SetPosition({10, 5, -20});
        camera = cam->AddComponent<platform::Camera>();
        controller = cam->AddComponent<CameraController>();
        controller->lowerLeftCornerLimit = ll;
        controller->upperRightCornerLimit = ur;
        cam->SetActive(true);

        platform::GameObject* h = platform::GameObject::Create("Hole");
        h->SetActive(false);
        hole = h->AddComponent<SceneController>();
        hole->initialBallPosition = tee;
        hole->setInitialBallPosition = true;
        hole->lowerLeftCornerLimit = ll;
        hole->upperRightCornerLimit = ur;
        hole->ball = ball;
        hole->ballCollider = collider;
        hole->holeCollider = cup;
        hole->player = golfer;
        h->SetActive(true);
        // Counts the ends of strokes. The callback keeps this pointer, so a WideHole must not be
        // copied or moved after construction.
        ball->onStopCallback.Add([this] { ++stops; });
    }

    // Each box is tagged Ground, the cup included. Position is the centre, so the ground at y =
    // -0.5 with height 1 has its top at 0.
    platform::BoxCollider2D* Box(const std::string& name, Vector2 centre, Vector2 size) {
        platform::GameObject* go = platform::GameObject::Create(name);
        go->tag = "Ground";
        go->transform()->SetPosition(centre);
        auto* box = go->AddComponent<platform::BoxCollider2D>();
        box->SetSize(size);
        return box;
    }
    Vector3 CameraPosition() const { return controller->transform()->position(); }
    Vector3 BallPosition() const { return ball->transform()->position(); }
    // Fractions of the screen, the unit of the controller's border lines: pixel x 512 of 1024
    // gives 0.5. Values outside 0 to 1 mean the ball is out of view.
    Vector2 BallOnScreen() const {
        Vector3 s = camera->WorldToScreenPoint(BallPosition());
        return {s.x / kW, s.y / kH};
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
};

}  // namespace

TEST(CameraOnAHole, FollowsAStruckBallAcrossAWideHoleAndSettlesAfterTheStroke) {
    WideHole w;
    w.Frames(1);
    // Waiting in the sky above the hole, then down and across to the ball.
    EXPECT_GT(w.CameraPosition().y, 30.0f);
    bool started = false;
    // Only the last callback matters here. It captures the local flag by reference, which is fine
    // as the flag outlives the loop below.
    w.hole->StartLevel([](float) {}, [] {}, [&] { started = true; });
    // Up to 2400 frames, 40 seconds of game time, but the loop leaves as soon as the level has
    // started, so the camera is checked right at the end of its descent.
    for (int i = 0; i < 60 * 40 && !started; ++i) w.Frames(1);
    ASSERT_TRUE(started);
    // The best position is passed through the clamp before comparing, since near the tee at x = 2
    // the level's left edge can keep the camera from reaching it.
    Vector3 framed = w.controller->GetSafeCameraPosition(w.controller->GetBestCameraPosition());
    EXPECT_TRUE(CameraFixture::Near(w.CameraPosition(), framed, 1e-4f)) << w.CameraPosition();
    EXPECT_EQ(w.controller->currentState, State::FREE);

    const Vector3 cameraAtTee = w.CameraPosition();
    // GetHorizontalCameraWidth returns half the view's width, hence the doubling. It is measured
    // before the shot and serves as the yardstick for the distances below.
    const float viewWidth = 2.0f * w.controller->GetHorizontalCameraWidth();
    w.ball->executeShot({1.55f, 0.8f});
    // The lock must come from the shot itself: no frame has run since executeShot.
    EXPECT_EQ(w.controller->currentState, State::LOCKED);

    // Minimums start at 1 and maximums at 0, so the first sample inside the screen replaces them.
    float lowest = 1.0f, highest = 0.0f, leftmost = 1.0f, rightmost = 0.0f;
    int frames = 0;
    // Ends at the first stop or after 1800 frames (30 seconds); in the second case stops is still
    // 0 and the assertion below ends the test.
    for (; frames < 60 * 30 && w.stops == 0; ++frames) {
        w.Frames(1);
        Vector2 s = w.BallOnScreen();
        leftmost = std::min(leftmost, s.x);
        rightmost = std::max(rightmost, s.x);
        lowest = std::min(lowest, s.y);
        highest = std::max(highest, s.y);
    }
    ASSERT_EQ(w.stops, 1) << "the ball did not come to rest";
    const float travelled = w.BallPosition().x - 2.0f;
    EXPECT_GT(travelled, 2.0f * viewWidth) << "the shot should cross several screens";
    // The ball never left the picture; the camera kept it within (one physics
    // step of travel beyond) the outer borders.
    EXPECT_GT(leftmost, 0.0f);
    // The 0.06 leaves room for the ball's travel past the line before the camera catches up, so
    // the ball may show at up to 1.01 here.
    EXPECT_LT(rightmost, 0.95f + 0.06f);
    EXPECT_GT(lowest, 0.2f - 0.06f);
    EXPECT_LT(highest, 0.9f + 0.06f);
    // The bound is lower than the ball's two widths because the ball can cross part of the screen
    // before the camera has to move.
    EXPECT_GT(w.CameraPosition().x - cameraAtTee.x, 1.5f * viewWidth);

    // The stroke has ended: the settle glide, cancelable, then free at the ball.
    EXPECT_EQ(w.controller->currentState, State::CANCELABLE);
    // 125 frames, a little over two seconds, give the glide time to finish.
    w.Frames(60 * 2 + 5);
    EXPECT_EQ(w.controller->currentState, State::FREE);
    // Computed again because the ball now lies elsewhere; the framing found at the tee no longer
    // applies.
    Vector3 best = w.controller->GetSafeCameraPosition(w.controller->GetBestCameraPosition());
    EXPECT_TRUE(CameraFixture::Near(w.CameraPosition(), best, 1e-4f)) << w.CameraPosition();

    nlohmann::json state;
    w.controller->Report(state);
    EXPECT_EQ(state["camera"]["currentState"], "FREE");
    EXPECT_NEAR(state["camera"]["position"][0].get<float>(), w.CameraPosition().x, 1e-4f);
    EXPECT_EQ(state["camera"]["position"].size(), 3u);
    EXPECT_EQ(state["camera"]["firstBottomRatio"].get<float>(), w.controller->firstBottomRatio);
    // The shot clears this flag and a visit to the inner zone sets it, so true means the ball has
    // been in that zone since the strike.
    EXPECT_TRUE(state["camera"]["firstZoneActive"].get<bool>());
}
