/*
 * Plays scripted touches and mouse events into the gesture machine and its input manager, then
 * checks the machine's state, the order of the calls that reach camera, golfer and guide, and
 * which front end is in charge. A plain press goes from FREE to DECIDING, and holding it long
 * enough arms the shot in ONE_FINGER. A release then either strikes, leaving the machine BLOCKED,
 * or takes the shot back through the golfer, whose callback frees the machine. Scripts and pushed
 * events take effect as the engine steps its frames, so the wait counts decide which of these
 * paths a test follows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "GestureFixture.h"
#include "camera/CameraController.h"
#include "input/MouseInput.h"
#include "input/TouchInput.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputScript.h"
#include "platform/render/Camera.h"

namespace gesture {
namespace {

using com::quillonstudio::input::TouchInput;
using platform::InputEvent;
using platform::InputEventType;

// The finger distances are fixed lengths on the glass: 0.15 inch gives 15 pixels at 100 dpi and
// 14.4 at 96, and 0.3 inch gives 30 and 28.8. The full pull depends on the screen height instead,
// 0.3 * 720 = 216. A new machine starts BLOCKED, so it takes no gesture until input is enabled.
TEST(GestureThresholds, FollowTheScreenAndAScreenWithoutDpiCountsAs96) {
    platform::Screen::Set(kWidth, kHeight, kDpi);
    TouchInput at100(nullptr, nullptr, nullptr);
    EXPECT_NEAR(at100.FirstFingerThreshold, 15.0f, 1e-4f);
    EXPECT_NEAR(at100.CancelDistance, 30.0f, 1e-4f);
    EXPECT_NEAR(at100.maxDeltaDistance, 216.0f, 1e-4f);
    EXPECT_EQ(at100.inputState, State::BLOCKED);
    EXPECT_TRUE(at100.enableSingleFingerInput);

    platform::Screen::Set(kWidth, kHeight, 0.0f);
    TouchInput unknown(nullptr, nullptr, nullptr);
    EXPECT_NEAR(unknown.FirstFingerThreshold, 14.4f, 1e-4f);
    EXPECT_NEAR(unknown.CancelDistance, 28.8f, 1e-4f);
}

TEST(GestureThresholds, APullOfTheCircleAndAFullPullGivesFullPowerAwayFromThePull) {
    platform::Screen::Set(kWidth, kHeight, kDpi);
    TouchInput machine(nullptr, nullptr, nullptr);
    // Power is counted from the edge of the cancel circle, not from the first touch. A full pull
    // is thus 30 + 216 = 246 pixels long and yields the maximum length of 1.8.
    const float full = machine.CancelDistance + 0.3f * kHeight;
    const Vector2 start{600.0f, 400.0f};
    // Pulled down and to the left: the shot goes up and to the right.
    Vector2 direction = Vector2{-3.0f, -4.0f} / 5.0f;
    // The pull points along (-0.6, -0.8), and the result is the opposite direction at full length,
    // (1.08, 1.44).
    Vector2 v = machine.CalculateDeltaVector(start + direction * full, start);
    EXPECT_NEAR(v.magnitude(), 1.8f, 1e-4f);
    EXPECT_NEAR(v.x, 1.8f * 0.6f, 1e-4f);
    EXPECT_NEAR(v.y, 1.8f * 0.8f, 1e-4f);
    // Half the way beyond the circle is half the power; inside the circle nothing.
    Vector2 half =
        machine.CalculateDeltaVector(start - Vector2{machine.CancelDistance + 108.0f, 0.0f}, start);
    EXPECT_NEAR(half.x, 0.9f, 1e-4f);
    // Ten pixels lie inside the 30-pixel circle, so the result is exactly zero and not just a
    // small vector.
    EXPECT_EQ(machine.CalculateDeltaVector(start + Vector2{10.0f, 0.0f}, start), Vector2{});
}

TEST(GestureMachine, ATurnBackEndingAfterTheMachineMovedOnChangesNothing) {
    GestureFixture f;
    f.Play(R"([{"do": "press", "x": 400, "y": 300}, {"wait": 15, "do": "release"}])");
    ASSERT_EQ(f.state(), State::FREE);

    // This time the turn-back is still running when the hole enables input
    // and the player starts the next gesture.
    f.engine.Frame(kDt);
    std::string error;
    // The script is started directly and the frames are stepped by hand, so the golfer's turn-back
    // stays pending; the same kind of gesture run through Play above had already come back to
    // FREE.
    ASSERT_TRUE(f.input->StartScriptText(
        R"([{"do": "press", "x": 700, "y": 300}, {"wait": 15, "do": "release"}])", &error));
    for (int i = 0; i < 17; ++i) f.engine.Frame(kDt);
    ASSERT_EQ(f.state(), State::BLOCKED);
    ASSERT_EQ(f.golfer.turningBack.size(), 1u);
    // Enabling input frees the machine while the old callback is still outstanding. The touch
    // pushed next is taken up in the following frame and begins a new gesture.
    f.manager->EnableInput();
    f.input->Push(InputEvent::Touch(InputEventType::PointerDown, 5, {200, 200}));
    f.engine.Frame(kDt);
    ASSERT_EQ(f.state(), State::DECIDING);
    // The late callback belongs to the finished gesture. If it still set the machine to FREE, it
    // would cut off the press that is now being decided.
    f.golfer.FinishTurnBacks();
    EXPECT_EQ(f.state(), State::DECIDING);
}

TEST(GestureMachine, TheGuideIsToldAndCanHoldTheShotBack) {
    GestureFixture f;
    RecordingGuide guide(f.log);
    f.manager->UseTargets(&f.camera, &f.golfer, &guide);
    f.manager->EnableInput();
    EXPECT_EQ(f.log.calls, std::vector<std::string>{"guide.ShouldLoadGuide"});

    // With the guide holding back, a press of 20 frames stays in DECIDING and returns to FREE on
    // release: ONE_FINGER is missing from the recorded states.
    guide.blocksShot = true;
    f.Play(R"([{"do": "press", "x": 400, "y": 300}, {"wait": 20, "do": "release"}])");
    EXPECT_EQ(Names(f.states), "FREE DECIDING FREE");

    guide.blocksShot = false;
    f.log.calls.clear();
    f.Play(R"([{"do": "press", "x": 700, "y": 300}, {"wait": 20, "do": "release"}])");
    // The order matters as much as the calls: camera movement is stopped first, the guide hears of
    // the completed press before the golfer does, and the ball is brought into view before the
    // shot takes input. The finger did not move, so the release ends in a cancel with a callback,
    // not in a strike.
    EXPECT_EQ(
        Names(f.log.calls),
        "camera.CancelAnyFreeMovement guide.CompletePressDown golfer.OnTouchDown camera.ShowBallForShot "
        "golfer.StartShotProcessInput golfer.OnTouchMoved(0) guide.CancelTouch golfer.OnTouchCancel(cb)");
}

// Switching the input off from the menu deactivates the object and blocks the machine in one call,
// so a long press played meanwhile reaches no target. Switching it on again restores both, without
// a separate EnableInput.
TEST(InputManagerTest, MenuSwitchesTheObjectAndTheGesturesTogether) {
    GestureFixture f;
    f.manager->InputEnabledHUD(false);
    EXPECT_FALSE(f.manager->gameObject()->activeSelf());
    EXPECT_EQ(f.state(), State::BLOCKED);
    f.Play(R"([{"do": "press", "x": 400, "y": 300}, {"wait": 20, "do": "release"}])");
    EXPECT_TRUE(f.log.calls.empty());

    f.manager->InputEnabledHUD(true);
    EXPECT_TRUE(f.manager->gameObject()->activeSelf());
    EXPECT_EQ(f.state(), State::FREE);
    f.manager->DisableInput();
    EXPECT_EQ(f.state(), State::BLOCKED);
}

TEST(InputManagerTest, ReadyForShotIsPublishedForScripts) {
    GestureFixture f;
    EXPECT_TRUE(platform::InputScript::ConditionHolds("ready_for_shot"));
    f.manager->EnableSingleFingerInput(false);
    EXPECT_FALSE(platform::InputScript::ConditionHolds("ready_for_shot"));
    // The single-finger switch is turned back on first, so that the blocked machine alone accounts
    // for the condition failing below.
    f.manager->EnableSingleFingerInput(true);
    f.manager->DisableInput();
    EXPECT_FALSE(platform::InputScript::ConditionHolds("ready_for_shot"));

    // A script that waits for it presses only once the hole enables input.
    std::string error;
    ASSERT_TRUE(f.input->StartScriptText(
        R"([{"until": "ready_for_shot", "timeoutFrames": 60}, {"do": "press", "x": 400, "y": 300}])",
        &error));
    // Ten frames are well under the script's limit of 60, so it is still waiting and no touch has
    // been made. After EnableInput two frames are enough for it to see the condition and press.
    f.Frames(10);
    EXPECT_EQ(platform::Input::touchCount(), 0);
    f.manager->EnableInput();
    f.Frames(2);
    EXPECT_EQ(f.state(), State::DECIDING);
    EXPECT_FALSE(f.input->scriptFailed());
}

TEST(InputManagerTest, ReportsStateAndFrontEnd) {
    GestureFixture f;
    nlohmann::json state = nlohmann::json::object();
    f.manager->Report(state);
    EXPECT_EQ(state["inputState"], "FREE");
    EXPECT_EQ(state["inputFrontEnd"], "TouchInput");
    // The mouse button is left down on purpose: the report has to show a gesture in progress, and
    // the press alone moves the front end from touch to mouse.
    f.Play(R"([{"do": "press", "device": "mouse", "x": 400, "y": 300}])");
    f.manager->Report(state);
    EXPECT_EQ(state["inputState"], "DECIDING");
    EXPECT_EQ(state["inputFrontEnd"], "MouseInput");
}

TEST(InputManagerTest, FollowsTheLastDeviceButNeverInTheMiddleOfAGesture) {
    GestureFixture f;
    f.manager->EnableSingleFingerInput(false);  // the long presses below only decide
    EXPECT_EQ(f.manager->frontEnd(), InputManager::FrontEnd::Touch);
    f.Play(R"([{"do": "press", "device": "mouse", "x": 400, "y": 300}])");
    ASSERT_EQ(f.manager->frontEnd(), InputManager::FrontEnd::Mouse);
    ASSERT_EQ(f.state(), State::DECIDING);

    // A finger during the mouse gesture is not followed yet.
    f.Play(
        R"([{"do": "press", "finger": 3, "x": 800, "y": 300}, {"wait": 2, "do": "release", "finger": 3}])");
    EXPECT_EQ(f.manager->frontEnd(), InputManager::FrontEnd::Mouse);
    f.Play(R"([{"do": "release", "device": "mouse", "x": 400, "y": 300}])");
    ASSERT_EQ(f.state(), State::FREE);

    f.Play(R"([{"do": "press", "finger": 3, "x": 800, "y": 500}])");
    EXPECT_EQ(f.manager->frontEnd(), InputManager::FrontEnd::Touch);
    EXPECT_EQ(f.state(), State::DECIDING);
    // Between gestures a mere mouse movement is enough to change the front end; no button is
    // needed.
    f.Play(
        R"([{"do": "release", "finger": 3, "x": 800, "y": 500}, {"wait": 2, "do": "move", "device": "mouse", "x": 10, "y": 10}])");
    EXPECT_EQ(f.manager->frontEnd(), InputManager::FrontEnd::Mouse);
    // The shot switch travels with the machine: this long press does not arm.
    f.Play(
        R"([{"do": "press", "finger": 3, "x": 300, "y": 600}, {"wait": 30, "do": "release", "finger": 3}])");
    EXPECT_EQ(f.manager->frontEnd(), InputManager::FrontEnd::Touch);
    // Three gestures were followed, one by mouse and two by finger, and each adds DECIDING and
    // FREE. The finger that touched during the mouse gesture left no trace, and the 30-frame press
    // did not reach ONE_FINGER, since the shot switch was still off after the changes of front
    // end.
    EXPECT_EQ(Names(f.states), "FREE DECIDING FREE DECIDING FREE DECIDING FREE");
}

TEST(InputManagerTest, FocusLossWhileAimingWithTheMouseCancelsInsteadOfStriking) {
    GestureFixture f;
    // Fifteen frames of holding arm the shot, and the movement then pulls it 100 pixels, so a
    // release at this point would count as a real pull and not as a tap.
    f.Play(R"([{"do": "press", "device": "mouse", "x": 400, "y": 300},
               {"wait": 15, "do": "move", "device": "mouse", "x": 400, "y": 200, "over": 5}])");
    ASSERT_EQ(f.state(), State::ONE_FINGER);
    f.engine.SendApplicationPause(true);
    InputEvent lost;
    lost.type = InputEventType::FocusLost;
    // The event is only queued here and acts in the next frame. It has to end the aim through the
    // golfer's cancel; treating the lost button as a release would strike the ball.
    f.input->Push(lost);
    f.Frame();
    EXPECT_EQ(f.state(), State::FREE);
    EXPECT_EQ(f.log.calls.back(), "golfer.OnTouchCancel(cb)");
    EXPECT_EQ(std::count(f.log.calls.begin(), f.log.calls.end(), "golfer.OnTouchUp"), 0);
}

// A focus loss while fingers drive the game breaks no mouse gesture: the
// first mouse press after the switch arms its shot as any other.
TEST(InputManagerTest, FocusLossUnderTheTouchScreenLeavesTheMouseAbleToShoot) {
    GestureFixture f;
    ASSERT_EQ(f.manager->frontEnd(), InputManager::FrontEnd::Touch);
    f.Play(R"([{"do": "press", "x": 400, "y": 300}])");
    f.engine.SendApplicationPause(true);
    InputEvent lost;
    lost.type = InputEventType::FocusLost;
    f.input->Push(lost);
    f.Frames(3);
    f.engine.SendApplicationPause(false);
    f.Play(R"([{"do": "release", "x": 400, "y": 300}])");
    ASSERT_EQ(f.state(), State::FREE);
    // The log is emptied so that the counts below concern the mouse gesture alone. One OnTouchDown
    // shows that its first press armed, and one OnTouchUp that its release struck.
    f.log.calls.clear();

    f.Play(R"([{"do": "press", "device": "mouse", "x": 500, "y": 300},
               {"wait": 20, "do": "move", "device": "mouse", "x": 500, "y": 150, "over": 5},
               {"wait": 5, "do": "release", "device": "mouse"}])");
    EXPECT_EQ(f.manager->frontEnd(), InputManager::FrontEnd::Mouse);
    EXPECT_EQ(std::count(f.log.calls.begin(), f.log.calls.end(), "golfer.OnTouchDown"), 1);
    EXPECT_EQ(std::count(f.log.calls.begin(), f.log.calls.end(), "golfer.OnTouchUp"), 1);
    EXPECT_EQ(f.state(), State::BLOCKED);  // struck
}

TEST(InputManagerTest, TheWheelZoomsOnlyWhileNoShotIsAimed) {
    GestureFixture f;
    f.Play(R"([{"do": "wheel", "dx": 0, "dy": 2}])");
    EXPECT_FLOAT_EQ(f.camera.wheel, 2.0f);
    f.Play(R"([{"do": "press", "device": "mouse", "x": 400, "y": 300},
               {"wait": 15, "do": "move", "device": "mouse", "x": 400, "y": 200, "over": 5},
               {"wait": 1, "do": "wheel", "dx": 0, "dy": 1}])");
    ASSERT_EQ(f.state(), State::ONE_FINGER);
    // The value is unchanged from the first wheel step, so the turn made while aiming did not
    // reach the camera.
    EXPECT_FLOAT_EQ(f.camera.wheel, 2.0f);
}

// The hole's own camera, recording what reaches it through the adapter.
class SpyCamera : public CameraController {
    CF_COMPONENT(SpyCamera)
public:
    int cancels = 0;
    int returns = 0;
    int shows = 0;
    bool CancelAnyFreeMovement() override {
        ++cancels;
        return false;
    }
    void ReturnToBestPosition(Callback callback) override {
        ++returns;
        if (callback)
            callback();
    }
    void ShowBallForShot(Callback playerVisible) override {
        ++shows;
        playerVisible();
    }
};

TEST(InputManagerTest, FindsTheMainCameraAndCopesWithoutAGolfer) {
    platform::Screen::Set(kWidth, kHeight, kDpi);
    platform::Engine engine;
    auto* input = engine.AddSystem<platform::InputSystem>();
    platform::GameObject* cam = platform::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<platform::Camera>();
    auto* spy = cam->AddComponent<SpyCamera>();
    // No targets are handed over here. The manager has to find the camera through its MainCamera
    // tag, and it finds no golfer at all.
    auto* manager = platform::GameObject::Create("Input")->AddComponent<InputManager>();
    manager->EnableInput();

    std::string error;
    ASSERT_TRUE(input->StartScriptText(
        R"([{"do": "tap", "x": 400, "y": 300}, {"wait": 6, "do": "tap", "x": 400, "y": 300},
                                           {"wait": 40, "do": "press", "x": 900, "y": 300}, {"wait": 20, "do": "release"}])",
        &error))
        << error;
    // The limit of 80 frames keeps a stuck script from looping forever; the waits in it add up to
    // 66. One more frame follows so that events from its last step are processed.
    for (int i = 0; i < 80 && input->scriptRunning(); ++i) engine.Frame(kDt);
    engine.Frame(kDt);
    // The two taps and the long press make three presses, and each stops the camera's free
    // movement. The two quick taps in the same place form a double tap, which sends the camera
    // back once, and only the long press asks for the ball to be shown.
    EXPECT_EQ(spy->cancels, 3);
    EXPECT_EQ(spy->returns, 1);
    EXPECT_EQ(spy->shows, 1);
    // Nobody turned back, so the take-back was over at once.
    EXPECT_EQ(manager->input->inputState, State::FREE);

    // While the camera glides back to show the ball a shot would wait for it:
    // the game is not ready for one then.
    EXPECT_TRUE(manager->readyForShot());
    // The camera's state is set by hand. The machine stays FREE throughout, so the answer changes
    // with the camera alone.
    spy->switchCurrentState(CameraController::State::RETURNING);
    EXPECT_FALSE(manager->readyForShot());
    spy->switchCurrentState(CameraController::State::CANCELABLE);
    EXPECT_TRUE(manager->readyForShot());
}

}  // namespace
}  // namespace gesture
