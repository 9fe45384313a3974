/*
 * Plays each gesture of a table through the input system and compares the states and target calls
 * it causes with the lists in its row. Scripts are JSON text: Steps joins pieces into an array,
 * and TwoFingers generates one for a pinch or pan. For each row the test builds a new
 * GestureFixture, lets the row adjust it, plays the script and compares states, then calls, then
 * amounts. Waits are counted in frames of 1/60 s, so the time limits are tested by frame numbers.
 * The log merges repeated calls, which is why distances and durations have checks of their own.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "GestureFixture.h"

namespace gesture {
namespace {

// Press at (400, 300), rest 15 frames (0.25 s, past the 0.2 s lock), pull
// 100 px down over 5 frames: the shot is armed and aimed.
const std::string kArmAndPull = R"({"do": "press", "x": 400, "y": 300},
    {"wait": 15, "do": "move", "x": 400, "y": 200, "over": 5})";
// The same with the mouse.
const std::string kMouseArmAndPull = R"({"do": "press", "device": "mouse", "x": 400, "y": 300},
    {"wait": 15, "do": "move", "device": "mouse", "x": 400, "y": 200, "over": 5})";

// A part may hold several steps already separated by commas, as kArmAndPull does, so parts and
// steps need not match in number.
std::string Steps(std::initializer_list<std::string> parts) {
    std::string out = "[";
    // The text starts as one bracket, so a length above 1 means that a part was already added and
    // a comma is due: parts A and B give [A,B].
    for (const std::string& p : parts) out += (out.size() > 1 ? "," : "") + p;
    return out + "]";
}

// Two fingers down together at x 400 and 600, then `frames` frames in which
// finger 0 moves by `d0` and finger 1 by `d1`, then both lift together.
std::string TwoFingers(int frames, float d0, float d1) {
    std::string s = R"({"do": "press", "finger": 0, "x": 400, "y": 300},
                       {"do": "press", "finger": 1, "x": 600, "y": 300})";
    // Positions are absolute, so each step is counted from the starting point: with d0 at -10,
    // finger 0 goes to 390, 380, 370 and so on. Counting from 1 makes the first step a real
    // movement.
    for (int i = 1; i <= frames; ++i) {
        s += R"(, {"wait": 1, "do": "move", "finger": 0, "x": )" + std::to_string(400 + d0 * i) +
             R"(, "y": 300})";
        // Without a wait of its own this step falls in the same frame as finger 0's. If the
        // fingers moved in different frames, a pan would look like a spread followed by a pinch.
        s += R"(, {"do": "move", "finger": 1, "x": )" + std::to_string(600 + d1 * i) + R"(, "y": 300})";
    }
    s += R"(, {"wait": 1, "do": "release", "finger": 0}, {"do": "release", "finger": 1})";
    return "[" + s + "]";
}

// One row of the table. The script and both lists are required; the two functions may be left out,
// and a row that needs only check passes empty braces for before.
struct GestureCase {
    const char* name;
    std::string steps;
    // Begins with the state before the first step, since the fixture samples once when it is
    // built. A state that lasts many frames appears once.
    std::vector<State> states;
    // Golfer and camera calls in one common order, with direct repeats merged.
    std::vector<std::string> calls;
    // Changes the fixture before the first step, for example to let the camera report a stopped
    // fling or to switch shots off.
    std::function<void(GestureFixture&)> before = {};
    // Looks at the recorded amounts after the script and its quiet frames are over.
    std::function<void(GestureFixture&)> check = {};
};

using S = State;

// Built on the first call and kept, so the test and the name generator read the same rows and
// references to them stay valid.
const std::vector<GestureCase>& Cases() {
    // The waits lie on either side of the limits. A rest of 15 frames is 0.25 s and passes the 0.2
    // s lock. After a stopped fling, 24 frames are 0.4 s and must not arm, while 35 frames are
    // about 0.58 s and must. The pull from x 400 to 430 is exactly the 30 px radius, so it shows
    // that aiming starts only beyond the circle.
    static const std::vector<GestureCase> cases = {
        {"short tap does nothing",
         Steps({R"({"do": "press", "x": 400, "y": 300})", R"({"wait": 5, "do": "release"})"}),
         {S::FREE, S::DECIDING, S::FREE},
         {"camera.CancelAnyFreeMovement"}},

        {"rest then pull out of the circle, release outside strikes",
         Steps({kArmAndPull, R"({"wait": 3, "do": "release"})"}),
         {S::FREE, S::DECIDING, S::FRONTAL_READY_TO_CANCEL, S::ONE_FINGER, S::BLOCKED},
         {"camera.CancelAnyFreeMovement", "golfer.OnTouchDown", "camera.ShowBallForShot",
          "golfer.StartShotProcessInput", "golfer.OnTouchMoved(0)", "golfer.OnTouchMoved",
          "golfer.OnTouchUp"},
         {},
         [](GestureFixture& f) {
             // 100 px pull: 70 px beyond the 30 px circle, of 216 px for 1.8.
             EXPECT_NEAR(f.golfer.releasePull.x, 0.0f, 1e-5f);
             // The result is about 0.583. It is positive although the pointer went down, because
             // the golfer receives the direction of the shot, opposite to the pull.
             EXPECT_NEAR(f.golfer.releasePull.y, 70.0f * 1.8f / 216.0f, 1e-4f);
         }},

        {"release outside before the golfer is in his stance goes back to FREE",
         Steps({kArmAndPull, R"({"wait": 3, "do": "release"})"}),
         {S::FREE, S::DECIDING, S::FRONTAL_READY_TO_CANCEL, S::ONE_FINGER, S::FREE},
         {"camera.CancelAnyFreeMovement", "golfer.OnTouchDown", "camera.ShowBallForShot",
          "golfer.StartShotProcessInput", "golfer.OnTouchMoved(0)", "golfer.OnTouchMoved",
          "golfer.OnTouchUp"},
         [](GestureFixture& f) { f.golfer.strikes = false; }},

        {"back inside the circle for 0.2 s takes the shot back",
         Steps({kArmAndPull, R"({"wait": 3, "do": "move", "x": 400, "y": 290, "over": 2})",
                R"({"wait": 20, "do": "release"})"}),
         {S::FREE, S::DECIDING, S::FRONTAL_READY_TO_CANCEL, S::ONE_FINGER, S::FRONTAL_READY_TO_CANCEL,
          S::READY_TO_CANCEL, S::FREE},
         {"camera.CancelAnyFreeMovement", "golfer.OnTouchDown", "camera.ShowBallForShot",
          "golfer.StartShotProcessInput", "golfer.OnTouchMoved(0)", "golfer.OnTouchMoved",
          "golfer.OnTouchMoved(0)", "golfer.OnTouchCancel", "golfer.OnTouchMoved(0)"}},

        {"back inside and released before 0.2 s waits for the turn-back",
         Steps({kArmAndPull, R"({"wait": 3, "do": "move", "x": 400, "y": 290, "over": 2})",
                R"({"wait": 3, "do": "release"})"}),
         {S::FREE, S::DECIDING, S::FRONTAL_READY_TO_CANCEL, S::ONE_FINGER, S::FRONTAL_READY_TO_CANCEL,
          S::BLOCKED, S::FREE},
         {"camera.CancelAnyFreeMovement", "golfer.OnTouchDown", "camera.ShowBallForShot",
          "golfer.StartShotProcessInput", "golfer.OnTouchMoved(0)", "golfer.OnTouchMoved",
          "golfer.OnTouchMoved(0)", "golfer.OnTouchCancel(cb)"}},

        {"released inside the circle while aiming cancels",
         Steps({kArmAndPull, R"({"wait": 3, "do": "release", "x": 400, "y": 295})"}),
         {S::FREE, S::DECIDING, S::FRONTAL_READY_TO_CANCEL, S::ONE_FINGER, S::BLOCKED, S::FREE},
         {"camera.CancelAnyFreeMovement", "golfer.OnTouchDown", "camera.ShowBallForShot",
          "golfer.StartShotProcessInput", "golfer.OnTouchMoved(0)", "golfer.OnTouchMoved",
          "golfer.OnTouchCancel(cb)"}},

        {"a shot taken back is armed again by pulling out",
         Steps({kArmAndPull, R"({"wait": 3, "do": "move", "x": 400, "y": 290, "over": 2})",
                R"({"wait": 20, "do": "move", "x": 400, "y": 200, "over": 3})",
                R"({"wait": 2, "do": "release"})"}),
         {S::FREE, S::DECIDING, S::FRONTAL_READY_TO_CANCEL, S::ONE_FINGER, S::FRONTAL_READY_TO_CANCEL,
          S::READY_TO_CANCEL, S::ONE_FINGER, S::BLOCKED},
         {"camera.CancelAnyFreeMovement", "golfer.OnTouchDown", "camera.ShowBallForShot",
          "golfer.StartShotProcessInput", "golfer.OnTouchMoved(0)", "golfer.OnTouchMoved",
          "golfer.OnTouchMoved(0)", "golfer.OnTouchCancel", "golfer.OnTouchMoved(0)", "golfer.OnTouchDown",
          "golfer.StartShotProcessInput", "golfer.OnTouchMoved", "golfer.OnTouchUp"}},

        {"armed and released without a pull turns back",
         Steps({R"({"do": "press", "x": 400, "y": 300})", R"({"wait": 15, "do": "release"})"}),
         {S::FREE, S::DECIDING, S::FRONTAL_READY_TO_CANCEL, S::BLOCKED, S::FREE},
         {"camera.CancelAnyFreeMovement", "golfer.OnTouchDown", "camera.ShowBallForShot",
          "golfer.StartShotProcessInput", "golfer.OnTouchMoved(0)", "golfer.OnTouchCancel(cb)"}},

        {"a pull of exactly the cancel radius does not aim",
         Steps({R"({"do": "press", "x": 400, "y": 300})", R"({"wait": 15, "do": "move", "x": 430, "y": 300})",
                R"({"wait": 5, "do": "release"})"}),
         {S::FREE, S::DECIDING, S::FRONTAL_READY_TO_CANCEL, S::BLOCKED, S::FREE},
         {"camera.CancelAnyFreeMovement", "golfer.OnTouchDown", "camera.ShowBallForShot",
          "golfer.StartShotProcessInput", "golfer.OnTouchMoved(0)", "golfer.OnTouchCancel(cb)"}},

        {"shots switched off: a long rest only decides",
         Steps({R"({"do": "press", "x": 400, "y": 300})", R"({"wait": 40, "do": "release"})"}),
         {S::FREE, S::DECIDING, S::FREE},
         {"camera.CancelAnyFreeMovement"},
         [](GestureFixture& f) { f.manager->EnableSingleFingerInput(false); }},

        {"a touch that stopped a fling does not arm after 0.4 s",
         Steps({R"({"do": "press", "x": 400, "y": 300})", R"({"wait": 24, "do": "release"})"}),
         {S::FREE, S::DECIDING, S::FREE},
         {"camera.CancelAnyFreeMovement"},
         [](GestureFixture& f) { f.camera.stopsFling = true; }},

        {"a touch that stopped a fling arms after 0.5 s",
         Steps({R"({"do": "press", "x": 400, "y": 300})", R"({"wait": 35, "do": "release"})"}),
         {S::FREE, S::DECIDING, S::FRONTAL_READY_TO_CANCEL, S::BLOCKED, S::FREE},
         {"camera.CancelAnyFreeMovement", "golfer.OnTouchDown", "camera.ShowBallForShot",
          "golfer.StartShotProcessInput", "golfer.OnTouchMoved(0)", "golfer.OnTouchCancel(cb)"},
         [](GestureFixture& f) { f.camera.stopsFling = true; }},

        {"a cancelled touch leaves DECIDING",
         Steps({R"({"do": "press", "x": 400, "y": 300})", R"({"wait": 3, "do": "cancel"})"}),
         {S::FREE, S::DECIDING, S::FREE},
         {"camera.CancelAnyFreeMovement"}},

        {"double tap brings the camera back and starts nothing",
         Steps({R"({"do": "tap", "x": 400, "y": 300})", R"({"wait": 6, "do": "tap", "x": 405, "y": 300})"}),
         {S::FREE, S::DECIDING, S::FREE},
         {"camera.CancelAnyFreeMovement", "camera.ReturnToBestPosition", "camera.CancelAnyFreeMovement"}},

        {"fast drag moves the camera and flings",
         Steps({R"({"do": "press", "x": 400, "y": 300})",
                R"({"wait": 1, "do": "move", "x": 500, "y": 300, "over": 5})",
                R"({"wait": 1, "do": "release"})"}),
         {S::FREE, S::DECIDING, S::CAMERA_ONE_FINGER, S::FREE},
         {"camera.CancelAnyFreeMovement", "camera.HandleSingleFingerInput", "camera.HandleSwipe"},
         {},
         [](GestureFixture& f) {
             // The first 20 px only decided; the four samples after it make the fling.
             EXPECT_NEAR(f.camera.dragged.x, 80.0f, 1e-3f);
             // An assertion rather than an expectation, because the next lines read the first
             // element and must not run on an empty list.
             ASSERT_EQ(f.camera.swipes.size(), 1u);
             // The drag covers 100 px in five steps of 20. The first step already exceeds the 15
             // px threshold and is used up by the decision, which leaves 80 for the fling.
             EXPECT_NEAR(f.camera.swipes[0].first.x, 80.0f, 1e-3f);
             EXPECT_NEAR(f.camera.swipes[0].first.y, 0.0f, 1e-3f);
             // The duration covers the same four samples as the distance, about 0.067 s, so the
             // two together give the true speed of 1200 px per second.
             EXPECT_NEAR(f.camera.swipes[0].second, 4 * kDt, 1e-4f);
         }},

        {"slow end of a drag gives no fling",
         Steps({R"({"do": "press", "x": 400, "y": 300})",
                R"({"wait": 1, "do": "move", "x": 440, "y": 300, "over": 2})",
                R"({"wait": 1, "do": "move", "x": 444, "y": 300, "over": 8})",
                R"({"wait": 12, "do": "release"})"}),
         {S::FREE, S::DECIDING, S::CAMERA_ONE_FINGER, S::FREE},
         {"camera.CancelAnyFreeMovement", "camera.HandleSingleFingerInput"},
         {},
         [](GestureFixture& f) {
             // Two steps of 20 px reach x 440, and the first of them only decides. The other 20
             // and the slow 4 px that follow make 24.
             EXPECT_NEAR(f.camera.dragged.x, 24.0f, 1e-3f);
             // The last movement is only 0.5 px per frame and the finger then rests for 12 frames,
             // so the release has no speed left to pass on.
             EXPECT_TRUE(f.camera.swipes.empty());
         }},

        {"two fingers spreading pinch and the sums reach the camera",
         TwoFingers(4, -10.0f, 10.0f),
         {S::FREE, S::TWO_FINGERS, S::FREE},
         {"camera.CancelAnyFreeMovement", "camera.HandleCameraInput", "camera.CameraInputFinished"},
         {},
         [](GestureFixture& f) {
             // The fingers start 200 px apart and end 280 px apart, so the spread grows by 80.
             EXPECT_NEAR(f.camera.pinched, 80.0f, 1e-3f);
             // The pan is the mean movement of the two fingers, and -10 and 10 cancel out in each
             // frame.
             EXPECT_NEAR(f.camera.panned.x, 0.0f, 1e-3f);
             ASSERT_EQ(f.camera.pinchEnds.size(), 1u);
             // The end of the gesture reports the whole spread of 80, not the 20 of the last
             // frame.
             EXPECT_NEAR(f.camera.pinchEnds[0].first, 80.0f, 1e-3f);
             // Four frames of movement, which lets the camera derive a speed from spread and time.
             EXPECT_NEAR(f.camera.pinchEnds[0].second, 4 * kDt, 1e-4f);
         }},

        {"two fingers moving alike pan",
         TwoFingers(3, 10.0f, 10.0f),
         {S::FREE, S::TWO_FINGERS, S::FREE},
         {"camera.CancelAnyFreeMovement", "camera.HandleCameraInput", "camera.CameraInputFinished"},
         {},
         [](GestureFixture& f) {
             // Both fingers move 30 px and the pan is 30 as well: their movement is averaged, not
             // added up to 60.
             EXPECT_NEAR(f.camera.panned.x, 30.0f, 1e-3f);
             // The distance between the fingers stays at 200 px throughout, so nothing counts as a
             // pinch.
             EXPECT_NEAR(f.camera.pinched, 0.0f, 1e-3f);
             ASSERT_EQ(f.camera.pinchEnds.size(), 1u);
             // A pure pan also reports its end, with a spread of zero, so the camera must cope
             // with that value.
             EXPECT_NEAR(f.camera.pinchEnds[0].first, 0.0f, 1e-3f);
             EXPECT_NEAR(f.camera.pinchEnds[0].second, 3 * kDt, 1e-4f);
         }},

        {"second finger joining while deciding pans",
         Steps({R"({"do": "press", "finger": 0, "x": 400, "y": 300})",
                R"({"wait": 3, "do": "press", "finger": 1, "x": 600, "y": 300})",
                R"({"wait": 3, "do": "release", "finger": 1})",
                R"({"wait": 1, "do": "move", "finger": 0, "x": 420, "y": 300})",
                R"({"wait": 1, "do": "release", "finger": 0})"}),
         {S::FREE, S::DECIDING, S::TWO_FINGERS, S::FREE},
         {"camera.CancelAnyFreeMovement", "camera.HandleCameraInput", "camera.CameraInputFinished"},
         {},
         [](GestureFixture& f) {
             // Alone, finger 0 pans by its own movement; those frames add no duration.
             EXPECT_NEAR(f.camera.panned.x, 20.0f, 1e-3f);
             // The fingers lift at different times, yet the end is reported once for the whole
             // gesture.
             ASSERT_EQ(f.camera.pinchEnds.size(), 1u);
             // Finger 1 stays down for three frames, and only that time counts.
             EXPECT_NEAR(f.camera.pinchEnds[0].second, 3 * kDt, 1e-4f);
         }},

        {"mouse press, rest and pull strikes",
         Steps({kMouseArmAndPull, R"({"wait": 3, "do": "release", "device": "mouse"})"}),
         {S::FREE, S::DECIDING, S::FRONTAL_READY_TO_CANCEL, S::ONE_FINGER, S::BLOCKED},
         {"golfer.OnTouchDown", "camera.ShowBallForShot", "golfer.StartShotProcessInput",
          "golfer.OnTouchMoved(0)", "golfer.OnTouchMoved", "golfer.OnTouchUp"},
         {},
         [](GestureFixture& f) {
             // The first mouse event must have switched the manager to its mouse front end. The
             // mouse rows also expect no camera.CancelAnyFreeMovement on a press, which the touch
             // rows do.
             EXPECT_EQ(f.manager->frontEnd(), InputManager::FrontEnd::Mouse);
             // The same 100 px pull as by touch has to give the same strength, so both ways of
             // input share the circle and the scale.
             EXPECT_NEAR(f.golfer.releasePull.y, 70.0f * 1.8f / 216.0f, 1e-4f);
         }},

        {"mouse double click brings the camera back",
         Steps({R"({"do": "press", "device": "mouse", "x": 400, "y": 300})",
                R"({"wait": 3, "do": "release", "device": "mouse"})",
                R"({"wait": 3, "do": "press", "device": "mouse", "x": 405, "y": 300})",
                R"({"wait": 3, "do": "release", "device": "mouse"})"}),
         {S::FREE, S::DECIDING, S::FREE},
         {"camera.ReturnToBestPosition"}},

        {"mouse drag follows the pointer from the press point, without fling",
         Steps({R"({"do": "press", "device": "mouse", "x": 400, "y": 300})",
                R"({"wait": 1, "do": "move", "device": "mouse", "x": 500, "y": 300, "over": 5})",
                R"({"wait": 1, "do": "release", "device": "mouse"})"}),
         {S::FREE, S::DECIDING, S::CAMERA_ONE_FINGER, S::FREE},
         {"camera.HandleSingleFingerInput"},
         {},
         [](GestureFixture& f) {
             // The full 100 px arrive, where the same drag by touch gives 80: the mouse measures
             // from the press point, so the step that decided is not lost.
             EXPECT_NEAR(f.camera.dragged.x, 100.0f, 1e-3f);
             // The pointer is still fast when the button is released, so this shows that the mouse
             // makes no fling at all, not that it was too slow.
             EXPECT_TRUE(f.camera.swipes.empty());
         }},

        {"Left Control and the mouse pan like two fingers",
         Steps({R"({"do": "keyDown", "key": "LeftControl"})",
                R"({"do": "press", "device": "mouse", "x": 400, "y": 300})",
                R"({"wait": 2, "do": "move", "device": "mouse", "x": 430, "y": 300, "over": 3})",
                R"({"wait": 2, "do": "release", "device": "mouse"})",
                R"({"do": "keyUp", "key": "LeftControl"})"}),
         {S::FREE, S::DECIDING, S::TWO_FINGERS, S::FREE},
         {"camera.HandleCameraInput"},
         {},
         [](GestureFixture& f) {
             // The pointer moves 30 px with the key held. The simulated second finger moves along
             // with it, so the mean is 30 too.
             EXPECT_NEAR(f.camera.panned.x, 30.0f, 1e-3f);
             EXPECT_NEAR(f.camera.pinched, 0.0f, 1e-3f);
             // With the mouse the gesture ends without camera.CameraInputFinished, so no closing
             // spread or duration is recorded.
             EXPECT_TRUE(f.camera.pinchEnds.empty());
         }},

        {"Left Control with Left Alt pinches about the press point",
         Steps({R"({"do": "keyDown", "key": "LeftControl"})", R"({"do": "keyDown", "key": "LeftAlt"})",
                R"({"do": "press", "device": "mouse", "x": 400, "y": 300})",
                R"({"wait": 2, "do": "move", "device": "mouse", "x": 430, "y": 300, "over": 3})",
                R"({"wait": 2, "do": "release", "device": "mouse"})"}),
         {S::FREE, S::DECIDING, S::TWO_FINGERS, S::FREE},
         {"camera.HandleCameraInput"},
         {},
         [](GestureFixture& f) {
             // The mirrored finger moves away as much: the spread grows by twice the pointer's way.
             EXPECT_NEAR(f.camera.pinched, 60.0f, 1e-3f);
             // The mirrored finger moves against the pointer by the same amount, so the mean
             // movement is zero.
             EXPECT_NEAR(f.camera.panned.x, 0.0f, 1e-3f);
         }},
    };
    return cases;
}

// The parameter is an index into Cases, not the row itself, so the test and the name generator can
// both look the row up.
class GestureTable : public ::testing::TestWithParam<size_t> {};

TEST_P(GestureTable, StatesAndCallsFollowTheGesture) {
    const GestureCase& c = Cases()[GetParam()];
    SCOPED_TRACE(c.name);
    // A new engine and new recorders for each row, so that no state, key or log entry carries over
    // from another gesture.
    GestureFixture f;
    // Runs after the fixture has enabled input and sampled the starting state, but before the
    // first press, so a change here applies to the whole gesture.
    if (c.before)
        c.before(f);
    f.Play(c.steps);
    // Both lists are compared even if the states differ, because the calls often show where the
    // gesture took the other path.
    EXPECT_EQ(Names(f.states), Names(c.states));
    EXPECT_EQ(Names(f.log.calls), Names(c.calls));
    if (c.check)
        c.check(f);
}

// The range leaves out its end, so it yields one test per row, and a row added to the table is
// picked up without a change here.
INSTANTIATE_TEST_SUITE_P(Gestures, GestureTable, ::testing::Range<size_t>(0, Cases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             std::string name = Cases()[info.param].name;
                             // Test names may hold only letters, digits and underscores, so "arms
                             // after 0.5 s" becomes arms_after_0_5_s. Names must also be unique,
                             // so two rows may not differ in punctuation alone. The cast is needed
                             // because isalnum is undefined for negative char values.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

}  // namespace
}  // namespace gesture
