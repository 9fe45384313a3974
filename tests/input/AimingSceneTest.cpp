/*
 * Drives one aimed shot with scripted mouse input through the input manager, golfer and interface,
 * and checks both the indicator's values and the picture drawn. SetUp builds the scene on a
 * headless window, runs one frame and then enables input. Play feeds a script and advances the
 * engine until it ends. The pointer stays pressed from one Play call to the next, so the steps of
 * the test form a single gesture and depend on their order. FindArrow measures the grabbed frame
 * by colour, which shows that the arrow was really drawn and where.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/RenderFixture.h"
#include "camera/CameraController.h"
#include "golfer/RurevController.h"
#include "hole/common/TheBall.h"
#include "input/InputManager.h"
#include "input/ShootIndicatorNew.h"
#include "input/ShootLineArrowIndicator.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/engine/Application.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/CanvasLayer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "ui/InGameGui.h"

namespace {

using com::quillonstudio::input::InputManager;
using platform::Vector2;
using platform::Vector3;

// Pixels of the arrow's orange in a frame, and where they lie on average
// (renderer pixels, y down).
struct Orange {
    int count = 0;
    Vector2 centre;
};

Orange FindArrow(const platform::Image& frame) {
    Orange o;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (rendertest::Near(rendertest::PixelAt(frame, x, y), 0xCE, 0x7C, 0x37, 6)) {
                // The centre first gathers the sum of the matching coordinates and becomes their
                // mean only after the loops.
                ++o.count;
                o.centre += Vector2{static_cast<float>(x), static_cast<float>(y)};
            }
    // Without a match the centre stays at zero, which avoids a division by zero; callers have to
    // look at count before they use it.
    if (o.count > 0)
        o.centre = o.centre / static_cast<float>(o.count);
    return o;
}

// A hole reduced to what aiming needs, drawn offscreen: the golfer with his
// rig beside the ball, the camera, the input front end and the interface.
class AimingScene : public ::testing::Test {
protected:
    static constexpr int kW = 640;
    static constexpr int kH = 360;

    void SetUp() override {
        rendertest::UseHeadlessVideo();
        platform::Application::SetAssetsDir(CF_SOURCE_ASSETS);
        grabber = engine.AddSystem<rendertest::FrameGrabber>();
        input = engine.AddSystem<platform::InputSystem>();
        platform::WindowOptions options;
        options.width = kW;
        options.height = kH;
        options.headless = true;
        std::string error;
        auto window = platform::Window::Open(options, &error);
        // A failed assertion here ends SetUp and the test body is skipped, but TearDown still
        // runs.
        ASSERT_TRUE(window) << error;
        auto* render = engine.AddSystem<platform::RenderSystem>(std::move(window));
        render->AddLayer(&canvasLayer);
        grabber->render = render;

        platform::GameObject* b = platform::GameObject::Create("Ball");
        b->tag = "Ball";
        b->transform()->SetPosition({0.0f, 0.1f, 0.0f});
        ball = b->AddComponent<TheBall>();
        platform::GameObject* g = platform::GameObject::Create("Golfer");
        g->transform()->SetPosition({-0.4f, 0.0f, 0.0f});
        g->AddComponent<platform::SkeletonAnimation>()->rig = "golfer";
        g->AddComponent<RurevController>()->ball = ball;

        platform::GameObject* cam = platform::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0.0f, 0.5f, -12.0f});
        cam->AddComponent<platform::Camera>();
        auto* camera = cam->AddComponent<CameraController>();
        camera->ball = ball;
        camera->lowerLeftCornerLimit = Marker("LowerLeft", {-10.0f, -3.0f});
        camera->upperRightCornerLimit = Marker("UpperRight", {30.0f, 15.0f});

        manager = platform::GameObject::Create("Input")->AddComponent<InputManager>();
        platform::GameObject::Create("InGameGui")->AddComponent<InGameGui>();
        // Read straight after the component is added, so the instance must be set by then; the
        // test asserts that it is not null.
        gui = InGameGui::instance.get();
        engine.Frame(kDt);
        manager->EnableInput();  // as the hole does when the camera's pan ends
    }

    static platform::Transform* Marker(const char* name, Vector3 at) {
        platform::Transform* t = platform::GameObject::Create(name)->transform();
        t->SetPosition(at);
        return t;
    }

    // The render system is missing when the window could not be opened, hence the check. Otherwise
    // the layer is detached while both it and the engine still exist.
    void TearDown() override {
        if (auto* render = engine.GetSystem<platform::RenderSystem>())
            render->RemoveLayer(&canvasLayer);
    }

    // Runs at most 300 frames, or five seconds, so a stuck script cannot hang the test. The extra
    // frame at the end follows the script's last step before values and picture are read.
    void Play(const std::string& steps) {
        std::string error;
        ASSERT_TRUE(input->StartScriptText(steps, &error)) << error;
        for (int i = 0; i < 300 && input->scriptRunning(); ++i) engine.Frame(kDt);
        engine.Frame(kDt);
    }

    ShootIndicatorNew* indicator() const { return gui->shootIndicator.get(); }
    float ArrowWidth() const { return indicator()->arrow->fillImage->rectTransform()->size().x; }
    float ArrowAngle() const { return indicator()->arrow->transform()->localEulerAngles().z; }

    static constexpr float kDt = 1.0f / 60.0f;
    // Declared before the engine so that it is destroyed after it, because the render system is
    // given its address.
    platform::CanvasLayer canvasLayer;
    platform::Engine engine;
    rendertest::FrameGrabber* grabber = nullptr;
    platform::InputSystem* input = nullptr;
    TheBall* ball = nullptr;
    InputManager* manager = nullptr;
    InGameGui* gui = nullptr;
};

TEST_F(AimingScene, AMousePressHoldAndPullShowsTheIndicatorGrowingAndTurningWithThePull) {
    ASSERT_NE(gui, nullptr);
    // Press near the ball, rest past the lock, pull down and to the left.
    Play(R"([{"do": "press", "device": "mouse", "x": 320, "y": 180},
             {"wait": 20, "do": "move", "device": "mouse", "x": 280, "y": 125, "over": 10}])");
    ASSERT_EQ(manager->input->inputState, com::quillonstudio::input::BaseInput::State::ONE_FINGER);
    ASSERT_TRUE(indicator()->gameObject()->activeSelf()) << "the golfer did not show the indicator";
    // The indicator faces the way the shot goes, opposite to the pull: the pointer went left and
    // down, so the state is RIGHT and the angle about 54 degrees.
    EXPECT_EQ(indicator()->state, ShootIndicatorNew::State::RIGHT);
    // Pulled by (-40, -55): the shot points up and to the right.
    EXPECT_NEAR(ArrowAngle(), std::atan2(55.0f, 40.0f) * 57.2958f, 0.5f);
    float weak = ArrowWidth();
    Orange before = FindArrow(grabber->frame);
    EXPECT_GT(before.count, 0) << "no arrow in the picture";

    // The button is still held, so this lengthens the same pull from (-40, -55) to (-70, -90),
    // about 68 to 114 pixels. The fill must widen by more than 30 percent.
    Play(R"([{"do": "move", "device": "mouse", "x": 250, "y": 90, "over": 6}])");
    EXPECT_GT(ArrowWidth(), weak * 1.3f);
    Orange stronger = FindArrow(grabber->frame);
    EXPECT_GT(stronger.count, before.count);

    // Pulled the other way: the shot turns to the left and the indicator mirrors.
    Play(R"([{"do": "move", "device": "mouse", "x": 400, "y": 90, "over": 6}, {"wait": 20}])");
    // The pull is now (80, -90), so the shot points along (-80, 90), at about 132 degrees.
    EXPECT_GT(ArrowAngle(), 90.0f);
    EXPECT_EQ(indicator()->state, ShootIndicatorNew::State::LEFT);
    Orange left = FindArrow(grabber->frame);
    ASSERT_GT(left.count, 0);
    // Compares pixel columns of the two pictures: the arrow itself must have moved left by more
    // than 20 pixels, not just changed its state.
    EXPECT_LT(left.centre.x, stronger.centre.x - 20.0f);

    // The release strikes: the golfer hides the indicator.
    Play(R"([{"do": "release", "device": "mouse", "x": 400, "y": 90}])");
    EXPECT_FALSE(indicator()->gameObject()->activeSelf());
    EXPECT_EQ(manager->input->inputState, com::quillonstudio::input::BaseInput::State::BLOCKED);
}

}  // namespace
