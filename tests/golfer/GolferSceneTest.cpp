// The golfer in a hole scene file: stance, swing, the ball leaves at the
// impact, he walks or flies to where it stopped and stands idle there.
#include <unistd.h>

#include "GolferFixture.h"
#include "hole/SceneController.h"
#include "input/InputManager.h"
#include "input/ShootIndicatorNew.h"
#include "ui/InGameGui.h"

using namespace golfer_test;

namespace {

// An assets folder with the fixture scenes and the repository's prefabs,
// rigs and audio events, removed again at the end.
class FixtureAssets {
public:
    FixtureAssets() {
        char pattern[] = "/tmp/cf-golfer-assets-XXXXXX";
        dir_ = mkdtemp(pattern);
        namespace fs = std::filesystem;
        fs::create_directory_symlink(fs::path(CF_TEST_FIXTURES) / "scenes", dir_ / "scenes");
        for (const char* d : {"prefabs", "rigs", "audio"})
            fs::create_directory_symlink(RepoDir() / "assets" / d, dir_ / d);
    }
    ~FixtureAssets() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string path() const { return dir_.string(); }

private:
    std::filesystem::path dir_;
};

struct GolferScene {
    FixtureAssets assets;
    platform::Engine engine;
    RurevController* golfer = nullptr;
    TheBall* ball = nullptr;
    SceneController* hole = nullptr;
    int shots = 0;
    int stops = 0;

    bool Load() {
        UseRepositoryAssets();
        platform::Application::SetAssetsDir(assets.path());
        platform::Random::InitState(11);
        engine.AddSystem<platform::PhysicsWorld>();
        platform::AudioSystem::Install(engine);
        std::string error;
        if (!platform::SceneManager::LoadSceneNow("golfer_hole", &error)) {
            ADD_FAILURE() << error;
            return false;
        }
        golfer = platform::FindObjectOfType<RurevController>();
        ball = platform::FindObjectOfType<TheBall>();
        hole = platform::FindObjectOfType<SceneController>();
        if (!golfer || !ball || !hole)
            return false;
        ball->onShotCallback.Add([this] { ++shots; });
        ball->onStopCallback.Add([this] { ++stops; });
        engine.Frame(kFrame);
        return true;
    }
    std::set<std::string> clipsSeen;
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(kFrame);
            clipsSeen.insert(Clip());
        }
    }
    std::string Clip() const {
        auto e = golfer->animationController->skeletonAnimation->state().GetCurrent(0);
        return e ? e->animationName() : std::string();
    }
    Vector3 Position() const { return golfer->transform()->position(); }
    Vector3 BallPosition() const { return ball->transform()->position(); }

    // The shot as the input machine makes it: armed, stance, aim, release;
    // then frames until the ball moves. The number of frames from the release.
    int Shoot(Vector2 pull, const std::function<void()>& whileAiming = {}) {
        golfer->OnTouchDown();
        golfer->StartShotProcessInput();
        for (int i = 0; i < 30; ++i) {
            golfer->OnTouchMoved(pull);
            Frames(1);
        }
        if (whileAiming)
            whileAiming();
        if (!golfer->OnTouchUp(pull))
            return -1;
        int frames = 0;
        while (!ball->isMoving() && frames < 300) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
    // Frames until the golfer stands idle beside the resting ball.
    bool RunUntilSettled(int maxFrames = 1800) {
        for (int i = 0; i < maxFrames; ++i) {
            if (stops > 0 && golfer->rurevState == States::IDLE &&
                hole->controlState == SceneController::ControllerStates::IDLE && Clip() == "idle")
                return true;
            Frames(1);
        }
        return false;
    }
};

}  // namespace

TEST(GolferScene, HeSwingsTheBallLeavesAtTheImpactAndHeWalksToIt) {
    GolferScene s;
    ASSERT_TRUE(s.Load());
    // The hole put him on the tee, facing right, idle.
    EXPECT_EQ(s.Position(), (Vector3{0.0f, 0.08f, 0.0f}));
    EXPECT_EQ(s.Clip(), "idle");
    ASSERT_TRUE(s.golfer->walkingZones);
    ASSERT_TRUE(s.golfer->shadowController);
    ASSERT_TRUE(s.golfer->flyingController);
    EXPECT_FALSE(s.golfer->flyingController->HavePath());

    // A chip: the ball leaves at swing_chip's hit (0.8 s), not at the release.
    // While he aims, the interface shows direction and power.
    ASSERT_TRUE(InGameGui::instance);
    ShootIndicatorNew* indicator = InGameGui::instance->shootIndicator.get();
    ASSERT_TRUE(indicator);
    const int frames = s.Shoot(Pull(0.6f, 50.0f), [&] {
        EXPECT_TRUE(indicator->gameObject()->activeSelf());
        EXPECT_NEAR(indicator->fillPercentage, 0.6f / 1.8f, 1e-4f);
        EXPECT_NEAR(indicator->angle, 50.0f, 1e-3f);
        ASSERT_TRUE(s.golfer->soundController->audioSourceLowPriority->isPlaying());
    });
    EXPECT_FALSE(indicator->gameObject()->activeSelf());
    EXPECT_FALSE(s.golfer->soundController->audioSourceLowPriority->isPlaying());
    EXPECT_EQ(s.Clip(), "swing_chip");
    EXPECT_NEAR(frames * kFrame, 0.8f, 1.5f * kFrame);
    EXPECT_EQ(s.shots, 1);

    s.clipsSeen.clear();
    ASSERT_TRUE(s.RunUntilSettled());
    const Vector3 rest = s.BallPosition();
    EXPECT_GT(rest.x, 1.0f);
    EXPECT_LT(rest.x, 5.5f);  // in the lower zone, closer than FlightDistance: a walk
    EXPECT_TRUE(s.clipsSeen.count("walk"));
    EXPECT_TRUE(s.clipsSeen.count("walk_to_idle"));
    EXPECT_FALSE(s.clipsSeen.count("flight"));
    EXPECT_NEAR(s.Position().x, rest.x, 0.02f);
    EXPECT_NEAR(s.Position().y, rest.y, 0.01f);
    EXPECT_TRUE(s.golfer->shadowController->attached());
    EXPECT_EQ(s.hole->numberOfStrikes, 1);
}

// While he walks to the ball the player may move the camera but not shoot;
// his arrival gives the shot back.
TEST(GolferScene, ShotsWaitForHisWalkToTheBallAndComeBackOnArrival) {
    GolferScene s;
    ASSERT_TRUE(s.Load());
    auto* input = platform::FindObjectOfType<com::quillonstudio::input::InputManager>();
    ASSERT_TRUE(input);
    input->EnableInput();
    ASSERT_GT(s.Shoot(Pull(0.6f, 50.0f)), 0);
    for (int i = 0; i < 600 && s.golfer->rurevState != States::MOVING; ++i) s.Frames(1);
    ASSERT_EQ(s.golfer->rurevState, States::MOVING);
    EXPECT_EQ(s.hole->controlState, SceneController::ControllerStates::PAUSEDMOOVING);
    int walkingFrames = 0;
    while (s.golfer->rurevState == States::MOVING && walkingFrames < 600) {
        ASSERT_TRUE(input->inputEnabled());  // camera gestures stay possible
        ASSERT_FALSE(input->singleFingerInputEnabled());
        ASSERT_FALSE(input->readyForShot());
        s.Frames(1);
        ++walkingFrames;
    }
    EXPECT_GT(walkingFrames, 30);  // a real walk, not an instant arrival
    EXPECT_EQ(s.golfer->rurevState, States::IDLE);
    EXPECT_TRUE(s.clipsSeen.count("walk"));
    EXPECT_TRUE(input->singleFingerInputEnabled());
    EXPECT_EQ(s.hole->controlState, SceneController::ControllerStates::IDLE);
    EXPECT_NEAR(s.Position().x, s.BallPosition().x, 0.02f);
}

TEST(GolferScene, ABallOnTheDeckIsReachedByAirThoughItIsClose) {
    GolferScene s;
    ASSERT_TRUE(s.Load());
    // The ball rests on the raised deck (its own walking zone), 6 units away:
    // closer than FlightDistance (8), but in another zone.
    s.ball->setPosition({6.0f, 1.58f, 0.0f});
    s.ball->executeShot({0.0f, 0.0f});
    for (int i = 0; i < 120 && s.golfer->rurevState != States::MOVING; ++i) s.Frames(1);
    ASSERT_EQ(s.golfer->rurevState, States::MOVING);
    EXPECT_EQ(s.Clip(), "flight_start");
    EXPECT_FALSE(s.golfer->shadowController->attached());
    ASSERT_TRUE(s.RunUntilSettled(400));
    EXPECT_NEAR(s.Position().x, 6.0f, 0.05f);
    EXPECT_NEAR(s.Position().y, 1.58f, 0.05f);
    EXPECT_TRUE(s.golfer->shadowController->attached());
}

TEST(GolferScene, TheRunReportHasTheGolfer) {
    GolferScene s;
    ASSERT_TRUE(s.Load());
    nlohmann::json state;
    s.golfer->Report(state);
    EXPECT_EQ(state["golfer"]["rurevState"], "IDLE");
    EXPECT_EQ(state["golfer"]["animState"], "IDLE");
    EXPECT_EQ(state["golfer"]["facing"], "right");
}
