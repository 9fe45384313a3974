/*
 * Checks how the camera controller frames the ball, glides, flings, zooms and changes between
 * level and sky, using a scripted scene with simulated time. The usual path is to place ball and
 * camera, start a move on the controller, step frames or seconds, and then compare the camera
 * position, the callback count and currentState. That state ties the moves together: CANCELABLE
 * marks a move a touch may stop, RETURNING one it may not, and arrival leads back to FREE.
 * Expected targets mostly come from the controller's own best position passed through
 * GetSafeCameraPosition, which keeps the view inside the level.
 */
#include <algorithm>

#include "CameraFixture.h"
#include "platform/audio/AudioSource.h"

using namespace camera_test;

namespace {

// The level (0, 0)..(100, 30); the ball rests at (40, 5).
CameraFixture::Options Resting() {
    CameraFixture::Options o;
    o.ballAt = {40, 5, 0};
    return o;
}

// Runs routines on its own object, as a mechanism does.
class Runner : public platform::Behaviour {
    CF_COMPONENT(Runner)
};

}  // namespace

TEST(CameraMoves, TheBestPositionPutsTheBallInTheLeftThirdAtAThirdOfTheHeight) {
    CameraFixture f(Resting());
    Vector3 best = f.controller->GetBestCameraPosition();
    EXPECT_FLOAT_EQ(best.z, -20.0f);
    // The best position is used raw here, without GetSafeCameraPosition, because clamping to the
    // level could shift the ball away from the wanted ratios.
    f.PlaceCamera(best);
    EXPECT_NEAR(f.BallOnScreen().x, 0.33f, 1e-5f);
    EXPECT_NEAR(f.BallOnScreen().y, 0.33333f, 1e-5f);

    // A second point and a depth of -30 show that the framing depends neither on the resting ball
    // nor on the default depth of -20. Screen points are in pixels, hence the division by kW and
    // kH below.
    Vector3 far = f.controller->GetBestCameraPositionForPosition({60, 12, 0}, -30.0f);
    f.PlaceCamera(far);
    Vector3 s = f.camera->WorldToScreenPoint({60, 12, 0});
    EXPECT_NEAR(s.x / kW, 0.33f, 1e-5f);
    EXPECT_NEAR(s.y / kH, 0.33333f, 1e-5f);
    EXPECT_FLOAT_EQ(far.z, -30.0f);
}

TEST(CameraMoves, ShowBallForShotAnswersAtOnceOnlyForABallWellInside) {
    // A depth where the view is exactly 8 × 4 each side of its centre, so that
    // a ball can sit exactly on the right and top borders.
    struct Case {
        const char* what;
        Vector2 offset;  // from the camera, in world units
        bool visible;
    };
    // The offsets translate to screen ratios through the 16 × 8 view. For example 0.9 · 8 = 7.2
    // units right of the centre is (7.2 + 8) / 16 = 0.95 of the width, and 0.8 · 4 = 3.2 units up
    // is (3.2 + 4) / 8 = 0.9 of the height. A ball exactly on a border counts as outside, so the
    // comparison has to be strict; 0.89 · 8 gives 0.945 and passes.
    const Case cases[] = {
        {"in the middle", {0.0f, 0.0f}, true},
        {"exactly on the right border", {0.9f * 8.0f, 0.0f}, false},
        {"exactly on the top border", {0.0f, 0.8f * 4.0f}, false},
        {"just inside the right border", {0.89f * 8.0f, 0.0f}, true},
        {"below the bottom border", {0.0f, -0.7f * 4.0f}, false},
        {"beyond the left border", {-0.95f * 8.0f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CameraFixture f(Resting());
        const float z = f.DepthForHalfHeight(4.0f);
        f.PlaceCamera({0.0f, 0.0f, z});
        f.PlaceBall({c.offset.x, c.offset.y, 0.0f});
        // The premise: the ball really sits on the border line.
        if (std::string(c.what).find("exactly on the right") != std::string::npos) {
            // Compared exactly, not with a tolerance: a rounding error would put the ball on one
            // side of the border, and the case would no longer check the border itself.
            ASSERT_EQ(f.camera->WorldToScreenPoint(f.BallPosition()).x,
                      CameraController::rightBorderRatio * kW);
        }
        if (std::string(c.what).find("exactly on the top") != std::string::npos) {
            ASSERT_EQ(f.camera->WorldToScreenPoint(f.BallPosition()).y,
                      CameraController::topBorderRatio * kH);
        }
        EXPECT_EQ(f.controller->IsPlayerAndBallVisible(), c.visible);

        int calls = 0;
        // For a visible ball the callback runs inside this call, before any frame passes.
        // Otherwise it is held back until the return glide has arrived.
        f.controller->ShowBallForShot([&] { ++calls; });
        if (c.visible) {
            EXPECT_EQ(calls, 1);
            EXPECT_EQ(f.controller->currentState, State::FREE);
            continue;
        }
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(f.controller->currentState, State::RETURNING);
        EXPECT_FALSE(f.controller->CancelAnyFreeMovement());  // a touch does not stop the return
        // The return takes one second, so the callback is still due after 0.9 s and has run by 1.1
        // s.
        f.Seconds(0.9f);
        EXPECT_EQ(calls, 0);
        f.Seconds(0.2f);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(f.controller->currentState, State::FREE);
        Vector3 best = f.controller->GetSafeCameraPosition(f.controller->GetBestCameraPosition());
        EXPECT_TRUE(CameraFixture::Near(f.CameraPosition(), best, 1e-4f)) << f.CameraPosition();
    }
}

TEST(CameraMoves, TheSettleGlideAfterAStrokeIsCancelableAndEndsFree) {
    CameraFixture f(Resting());
    f.Shoot();
    f.controller->StopFolowing();
    EXPECT_EQ(f.controller->currentState, State::CANCELABLE);
    // The settle glide lasts two seconds; the extra 0.05 s lets its last frame run and the state
    // fall back to FREE.
    f.Seconds(2.05f);
    EXPECT_EQ(f.controller->currentState, State::FREE);
    Vector3 best = f.controller->GetSafeCameraPosition(f.controller->GetBestCameraPosition());
    EXPECT_TRUE(CameraFixture::Near(f.CameraPosition(), best, 1e-5f));

    // A touch halfway stops it where it is.
    f.PlaceCamera({80, 20, -20});
    f.controller->StopFolowing();
    f.Seconds(1.0f);
    EXPECT_TRUE(f.controller->CancelAnyFreeMovement());
    EXPECT_EQ(f.controller->currentState, State::FREE);
    Vector3 stopped = f.CameraPosition();
    // Makes sure the glide really was cut short. Had it already arrived, the check below that the
    // camera stays put would hold without any cancelling.
    EXPECT_FALSE(CameraFixture::Near(stopped, best, 0.5f));
    // With the second before the touch this makes 2.5 s, longer than the whole glide, so a glide
    // that was still running would have shown itself.
    f.Seconds(1.5f);
    EXPECT_EQ(f.CameraPosition(), stopped);
    EXPECT_FALSE(f.controller->CancelAnyFreeMovement());  // nothing left to stop
}

TEST(CameraMoves, CancelAnyFreeMovementStopsOnlyARecordedMoveButAlwaysFreesACancelableCamera) {
    CameraFixture f(Resting());
    // Sets the state alone, with no move recorded behind it. The cancel therefore has nothing to
    // stop and returns false, yet it must still free the camera, or the state would stay
    // CANCELABLE with no move left to end it.
    f.controller->SetStateCancelable();
    EXPECT_FALSE(f.controller->CancelAnyFreeMovement());
    EXPECT_EQ(f.controller->currentState, State::FREE);

    // In these states the call must leave the state as it is; freeing a LOCKED or RETURNING camera
    // would hand control back to the player too early.
    for (State s : {State::FREE, State::LOCKED, State::RETURNING}) {
        f.controller->switchCurrentState(s);
        EXPECT_FALSE(f.controller->CancelAnyFreeMovement());
        EXPECT_EQ(f.controller->currentState, s);
    }
}

TEST(CameraMoves, AFlingKeepsTheDragsDirectionDecaysAndEndsFreeAfterASecond) {
    CameraFixture f(Resting());
    f.PlaceCamera({50, 15, -20});
    // A drag to the left moves the camera to the right.
    f.controller->HandleSwipe({-200, 0}, 0.1f);
    EXPECT_EQ(f.controller->currentState, State::CANCELABLE);
    // The first sample is taken after HandleSwipe, which has already moved the camera by one step,
    // so the differences below start with the second step.
    std::vector<float> xs{f.CameraPosition().x};
    for (int i = 0; i < 70; ++i) {
        f.Frames(1);
        xs.push_back(f.CameraPosition().x);
    }
    EXPECT_EQ(f.controller->currentState, State::FREE);
    EXPECT_GT(xs[1], xs[0]);
    EXPECT_GT(xs[1] - xs[0], xs[40] - xs[39]);  // slower later on
    // Seventy frames are a little over the fling's one second. Equal positions at samples 65 and
    // 70 show that it has come to a full stop and is not just creeping on.
    EXPECT_EQ(xs[65], xs[70]);                  // stopped
    EXPECT_FLOAT_EQ(f.CameraPosition().y, 15.0f);

    // The first step moves by the drag's speed: 200 px in 0.1 s, 2w/W units per px.
    CameraFixture g(Resting());
    g.PlaceCamera({50, 15, -20});
    // GetHorizontalCameraWidth gives half of the visible width, so twice its value spread over kW
    // pixels is the world size of one pixel.
    float unitsPerPixel = 2.0f * g.controller->GetHorizontalCameraWidth() / kW;
    g.Frames(1);
    float x0 = g.CameraPosition().x;
    g.controller->HandleSwipe({-200, 0}, 0.1f);
    // No frame runs between the swipe and this check: the first step happens inside HandleSwipe.
    // The speed is 200 / 0.1 = 2000 pixels per second, scaled to world units and multiplied by one
    // frame's time.
    EXPECT_NEAR(g.CameraPosition().x - x0, 200 * unitsPerPixel / 0.1f * kFrame, 1e-4f);

    // A new finger stops the fling.
    g.Frames(10);
    EXPECT_TRUE(g.controller->CancelAnyFreeMovement());
    float x = g.CameraPosition().x;
    g.Frames(10);
    EXPECT_EQ(g.CameraPosition().x, x);
}

TEST(CameraMoves, DragsCancelAMoveAndTheSceneFollowsTheFinger) {
    CameraFixture f(Resting());
    f.PlaceCamera({50, 15, -20});
    f.controller->HandleSwipe({-200, 0}, 0.1f);
    // The point is taken after the swipe, whose first step has already moved the camera. A depth
    // of 20 from a camera at z = -20 lands on the plane z = 0, so the drag is measured on the
    // plane of play.
    Vector3 grabbed = f.camera->ScreenToWorldPoint({500, 300, 20});
    f.controller->HandleSingleFingerInput({25, 10});
    EXPECT_EQ(f.controller->currentState, State::FREE);
    // The grabbed point must move with the finger: 500 + 25 = 525 and 300 + 10 = 310. The camera
    // itself goes the opposite way.
    Vector3 s = f.camera->WorldToScreenPoint(grabbed);
    EXPECT_NEAR(s.x, 525.0f, 1e-2f);
    EXPECT_NEAR(s.y, 310.0f, 1e-2f);
    Vector3 p = f.CameraPosition();
    f.Frames(30);
    EXPECT_EQ(f.CameraPosition(), p);  // the fling is gone

    // Drags stop at the level's edges too.
    f.controller->HandleSingleFingerInput({100000, 0});
    // Dragging to the right moves the camera left until the view's left edge meets x = 0, which
    // leaves the centre half a view width from it.
    EXPECT_FLOAT_EQ(f.CameraPosition().x, f.controller->GetHorizontalCameraWidth());
}

TEST(CameraMoves, AZoomFlingNeedsAPinchFasterThanTwoUnitsASecond) {
    struct Case {
        float deltaMagnitude;  // summed over one second
        bool flings;
    };
    // The limit applies to the size of the speed in both directions: 100 per second does not yet
    // fling, 100.5 does. The zero case covers fingers that lift without any change in distance.
    const Case cases[] = {{100.0f, false}, {-100.0f, false}, {100.5f, true}, {-100.5f, true}, {0.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deltaMagnitude);
        CameraFixture f(Resting());
        f.PlaceCamera({50, 15, -25});
        f.controller->CameraInputFinished(c.deltaMagnitude, 1.0f);
        EXPECT_EQ(f.controller->currentState, c.flings ? State::CANCELABLE : State::FREE);
        f.Frames(30);
        float z = f.CameraPosition().z;
        if (!c.flings) {
            EXPECT_FLOAT_EQ(z, -25.0f);
            continue;
        }
        EXPECT_EQ(z > -25.0f, c.deltaMagnitude > 0) << z;  // spreading keeps coming closer
        EXPECT_FLOAT_EQ(f.CameraPosition().x, 50.0f);
        // Together with the 30 frames before, this passes the fling's one second, so the state
        // must be FREE again.
        f.Frames(40);
        EXPECT_EQ(f.controller->currentState, State::FREE);
    }

    CameraFixture f(Resting());
    // A zero duration must be caught before the magnitude is divided by it, or the speed would be
    // infinite and set off a fling.
    f.controller->CameraInputFinished(500.0f, 0.0f);  // no duration: no speed
    EXPECT_EQ(f.controller->currentState, State::FREE);
}

TEST(CameraMoves, TheWheelZoomsInStepsAndCancelsAMove) {
    CameraFixture f(Resting());
    f.PlaceCamera({50, 15, -25});
    // Starts the settle glide so that the wheel has a running move to cancel.
    f.controller->StopFolowing();
    f.controller->HandleScrollZoom(1.0f);
    EXPECT_EQ(f.controller->currentState, State::FREE);
    EXPECT_FLOAT_EQ(f.CameraPosition().z, -25.0f + CameraController::WHEEL_DEPTH_PER_NOTCH);
    // One notch in and two out leave the camera one notch behind its start, which shows that steps
    // add up from the current depth.
    f.controller->HandleScrollZoom(-2.0f);
    EXPECT_FLOAT_EQ(f.CameraPosition().z, -25.0f - CameraController::WHEEL_DEPTH_PER_NOTCH);
    f.controller->HandleScrollZoom(100.0f);
    // A hundred notches would carry the camera through the scene; the depth stops at -18, the
    // nearest allowed.
    EXPECT_FLOAT_EQ(f.CameraPosition().z, -18.0f);
}

CameraFixture::Options WithAmbience() {
    CameraFixture::Options o = Resting();
    // The source has to exist before the fields callback looks it up, and its volume has to be set
    // before the controller remembers it: the controller keeps 0.8 as the level to fade to and
    // mutes the source itself.
    o.before = [](CameraFixture&) {
        platform::GameObject::Create("Ambience")->AddComponent<platform::AudioSource>()->SetVolume(0.8f);
    };
    o.fields = [](CameraController& c) {
        c.atmospericAudioSource = platform::FindObjectOfType<platform::AudioSource>();
    };
    return o;
}

TEST(CameraMoves, TheHoleStartsInTheSkyComesDownAndPansToTheBall) {
    CameraFixture f(WithAmbience());
    platform::AudioSource* ambience = f.controller->atmospericAudioSource.get();
    EXPECT_FLOAT_EQ(f.controller->atmospericVolume, 0.8f);
    EXPECT_FLOAT_EQ(ambience->volume(), 0.0f);  // silent in the sky

    const float h = f.controller->HalfHeightAt(-20.0f);
    f.controller->InitializeStartingPositions({70, 1, 0});
    // At y = 1 the view would reach below the level's floor, so the centre is raised to h, where
    // the lower edge touches 0. The sky position is 30 + h, where the lower edge touches the
    // level's top.
    EXPECT_TRUE(CameraFixture::Near(f.controller->bottomPosition, {70, h, -20}, 1e-5f));  // clamped
    EXPECT_FLOAT_EQ(f.controller->GetCameraMenuUpYPosition(), 30.0f + h);
    EXPECT_TRUE(CameraFixture::Near(f.CameraPosition(), {70, 30.0f + h, -20}, 1e-5f));

    std::vector<float> offsets, volumes;
    int finished = 0;
    // LOCKED is set only to show that the menu switch itself frees the camera, right at its start.
    f.controller->switchCurrentState(State::LOCKED);
    f.controller->MenuSwitchCamera(
        [&](float o) {
            offsets.push_back(o);
            volumes.push_back(ambience->volume());
        },
        [&] { ++finished; });
    EXPECT_EQ(f.controller->currentState, State::FREE);
    f.Seconds(30.0f / 8.0f + 0.1f);  // 30 units at 8 units/s
    ASSERT_EQ(finished, 1);
    EXPECT_TRUE(CameraFixture::Near(f.CameraPosition(), f.controller->bottomPosition, 1e-6f));
    EXPECT_FLOAT_EQ(ambience->volume(), 0.8f);
    ASSERT_GT(offsets.size(), 100u);
    EXPECT_FLOAT_EQ(offsets.front(), 0.0f);
    EXPECT_TRUE(std::is_sorted(offsets.begin(), offsets.end()));
    // The offset counts how far the camera is below its sky position, in view heights of 2h. The
    // way down covers 30 units, so it grows from 0 to 30 / (2h).
    EXPECT_LE(offsets.back(), 30.0f / (2 * h) + 1e-4f);
    EXPECT_GT(offsets.back(), 30.0f / (2 * h) - 0.01f);
    EXPECT_TRUE(std::is_sorted(volumes.begin(), volumes.end()));

    int panned = 0;
    f.controller->PanCamOnScene([&] { ++panned; });
    Vector3 bottom = f.CameraPosition();
    f.Seconds(0.45f);
    EXPECT_EQ(f.CameraPosition(), bottom);  // the hole is shown for half a second
    Vector3 best = f.controller->GetBestCameraPosition();
    // The pan's time follows from the distance in x and y alone, measured to the unclamped best
    // position. After 0.45 s and panTime - 0.1 s, the half-second hold plus the pan still has 0.15
    // s to go; the next 0.3 s completes it.
    float panTime = Vector2::Distance(best, bottom) / CameraController::PAN_SPEED;
    f.Seconds(panTime - 0.1f);
    EXPECT_EQ(panned, 0);
    f.Seconds(0.3f);
    EXPECT_EQ(panned, 1);
    EXPECT_TRUE(CameraFixture::Near(f.CameraPosition(), f.controller->GetSafeCameraPosition(best), 1e-5f));

    // The menu opens: up into the sky, the ambience fades out, the level
    // position is remembered.
    Vector3 level = f.CameraPosition();
    offsets.clear();
    // The same call now goes up, because the camera is below the level's top. It first stores the
    // current position in bottomPosition, which is where a later descent ends.
    f.controller->MenuSwitchCamera([&](float o) { offsets.push_back(o); }, [&] { ++finished; });
    f.Seconds(5.0f);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(f.controller->bottomPosition, level);
    EXPECT_TRUE(CameraFixture::Near(f.CameraPosition(), {level.x, 30.0f + h, level.z}, 1e-5f));
    EXPECT_FLOAT_EQ(ambience->volume(), 0.0f);
    // On the way up the offset shrinks towards 0, since it is still measured from the sky
    // position.
    EXPECT_TRUE(std::is_sorted(offsets.rbegin(), offsets.rend()));
    EXPECT_GT(offsets.front(), 3.0f);
    EXPECT_LT(offsets.back(), 0.01f);
}

TEST(CameraMoves, TheMenuSwitchGoesUpFromBelowTheTopCornerAndDownFromItOrAbove) {
    struct Case {
        float startY;
        bool up;
    };
    // The choice depends on the camera's y against the level's top of 30, and 30 itself already
    // counts as above. Going up keeps x and z; going down heads for bottomPosition, here set by
    // hand to a different x so the two results cannot be confused.
    const Case cases[] = {{29.99f, true}, {30.0f, false}, {31.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startY);
        CameraFixture f(Resting());
        f.controller->bottomPosition = {20, 8, -20};
        f.PlaceCamera({40, c.startY, -20});
        bool done = false;
        f.controller->MenuSwitchCamera([](float) {}, [&] { done = true; });
        f.Seconds(6.0f);
        ASSERT_TRUE(done);
        Vector3 expected =
            c.up ? Vector3{40, f.controller->GetCameraMenuUpYPosition(), -20} : Vector3{20, 8, -20};
        EXPECT_TRUE(CameraFixture::Near(f.CameraPosition(), expected, 1e-5f)) << f.CameraPosition();
    }
}

TEST(CameraMoves, TheSkyMarkerPutsTheViewsLowerEdgeOnIt) {
    CameraFixture::Options o = Resting();
    o.fields = [](CameraController& c) { c.topBottomMenuPosition = CameraFixture::Marker("Sky", {0, 50}); };
    CameraFixture f(o);
    // The marker is moved after the controller has been set up, so its position has to be read
    // when the height is asked for. Its depth counts too: from z = -20 to z = 2 are 22 units, and
    // half the view height at that distance is added to 50.
    f.controller->topBottomMenuPosition->SetPosition({0, 50, 2});
    EXPECT_FLOAT_EQ(f.controller->GetCameraMenuUpYPosition(),
                    50.0f + f.controller->tanHalfFOV * (20.0f + 2.0f));
}

TEST(CameraMoves, AStartOnAFinishedHoleFramesTheBallFromTheSky) {
    CameraFixture f(Resting());
    f.controller->InitializeStartingPositionsAlreadyFinished({90, 20, 0});  // not used
    Vector3 best = f.controller->GetSafeCameraPosition(f.controller->GetBestCameraPosition());
    EXPECT_TRUE(CameraFixture::Near(f.controller->bottomPosition, best, 1e-5f));
    // The camera waits straight above the ball's framing, so the later descent needs no sideways
    // travel.
    EXPECT_FLOAT_EQ(f.CameraPosition().x, best.x);
    EXPECT_FLOAT_EQ(f.CameraPosition().y, f.controller->GetCameraMenuUpYPosition());

    f.controller->InitializeStartingPositionEnd({10, 2, 0}, -30.0f);  // the ending: not clamped
    EXPECT_EQ(f.controller->bottomPosition,
              f.controller->GetBestCameraPositionForPosition({10, 2, 0}, -30.0f));
    // Only bottomPosition takes the given depth of -30; the camera in the sky is still at -20.
    EXPECT_FLOAT_EQ(f.CameraPosition().z, -20.0f);
}

TEST(CameraMoves, GlidesEaseToASafeTargetAndCallBackOnce) {
    CameraFixture f(Resting());
    f.PlaceCamera({50, 15, -20});
    int calls = 0;
    f.controller->ReturnToBestPosition([&] { ++calls; });
    Vector3 target = f.controller->GetSafeCameraPosition(f.controller->GetBestCameraPosition());
    f.Frames(30);  // half way: the ease-in-out curve is at its middle
    Vector3 mid = f.CameraPosition();
    // Thirty frames are half of the one-second glide, where a symmetric easing curve has covered
    // half the way.
    EXPECT_NEAR(mid.x, 50 + (target.x - 50) * 0.5f, 0.05f);
    f.Frames(32);
    EXPECT_EQ(calls, 1);
    // Exact equality holds only if the last step sets the target itself, not a value interpolated
    // close to it.
    EXPECT_EQ(f.CameraPosition(), target);
    EXPECT_EQ(f.controller->currentState, State::FREE);

    // Cinematic views leave the state FREE; a zero time arrives at once.
    f.controller->switchCurrentState(State::LOCKED);
    // With zero time the callback has to run within the call and nothing may be divided by the
    // duration. The centre view puts the point in the middle, whereas GoToCinematicView below
    // frames it as it would the ball.
    f.controller->GoToCenterCinematicView({60, 15, 0}, -25.0f, 0.0f, [&] { ++calls; });
    EXPECT_EQ(f.controller->currentState, State::FREE);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(f.CameraPosition(), (Vector3{60, 15, -25}));
    f.controller->GoToCinematicView({80, 10, 0}, -22.0f, 1.0f, [&] { ++calls; });
    f.Seconds(1.1f);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(CameraFixture::Near(f.CameraPosition(),
                                    f.controller->GetSafeCameraPosition(
                                        f.controller->GetBestCameraPositionForPosition({80, 10, 0}, -22.0f)),
                                    1e-5f));
    f.controller->CinematicShowAt({99, 29, 0}, -40.0f);  // clamped at once
    EXPECT_EQ(f.CameraPosition(), f.controller->GetSafeCameraPosition(
                                      f.controller->GetBestCameraPositionForPosition({99, 29, 0}, -40.0f)));

    // A smooth move run by another behaviour, with a delay.
    Runner* other = platform::GameObject::Create("Mechanism")->AddComponent<Runner>();
    f.PlaceCamera({50, 15, -20});
    // The controller only supplies the routine; the other object runs it. It waits half a second
    // and then moves for half a second, so the camera is untouched at 0.45 s and has arrived at
    // 1.05 s.
    other->StartCoroutine(f.controller->moveCameraSmooth(
        {70, 15, -20}, 0.5f, [&] { ++calls; }, 0.5f));
    f.Seconds(0.45f);
    EXPECT_EQ(f.CameraPosition(), (Vector3{50, 15, -20}));
    f.Seconds(0.6f);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(f.CameraPosition(), (Vector3{70, 15, -20}));
}

TEST(CameraMoves, AResetStopsEveryMoveAndJumpsToTheBall) {
    CameraFixture f(Resting());
    f.PlaceCamera({80, 20, -25});
    int calls = 0;
    // Three moves are started on top of one another, so the reset has to stop more than the latest
    // one.
    f.controller->ReturnToBestPosition([&] { ++calls; });
    f.controller->StopFolowing();
    f.controller->PanCamOnScene([&] { ++calls; });
    f.Frames(5);
    f.controller->ResetCameraState();
    EXPECT_EQ(f.controller->currentState, State::FREE);
    Vector3 best = f.controller->GetSafeCameraPosition(f.controller->GetBestCameraPosition());
    EXPECT_EQ(f.CameraPosition(), best);
    // Long enough for the one-second return and the two-second settle glide to have ended. A
    // stopped move drops its callback, so calls must still be 0.
    f.Seconds(8.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(f.CameraPosition(), best);
}

TEST(CameraMoves, ACameraWithoutItsLevelStaysPutButKeepsItsCallers) {
    // The log has to be listening before the component is added, since the missing level is
    // reported during that step.
    ErrorLog log;
    platform::Engine engine;
    platform::GameObject* go = platform::GameObject::Create("CameraRig");
    go->transform()->SetPosition({1, 2, -20});
    CameraController* c = go->AddComponent<CameraController>();
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_FALSE(c->HasLevel());
    std::vector<std::string> calls;
    c->MenuSwitchCamera([&](float) { calls.push_back("offset"); }, [&] { calls.push_back("switched"); });
    c->PanCamOnScene([&] { calls.push_back("panned"); });
    c->ReturnToBestPosition([&] { calls.push_back("returned"); });
    c->ShowBallForShot([&] { calls.push_back("visible"); });
    c->GoToCinematicView({5, 5, 0}, -20, 1, [&] { calls.push_back("cinematic"); });
    c->HandleSingleFingerInput({100, 0});
    c->StopFolowing();
    // No frame has run, so each callback came from within its own call and in the order of the
    // calls. Without that, a caller waiting for a move to finish would hang in a scene with no
    // level.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"offset", "switched", "panned", "returned", "visible", "cinematic"}));
    EXPECT_EQ(c->currentState, State::FREE);
    EXPECT_EQ(go->transform()->position(), (Vector3{1, 2, -20}));
}

// After a hazard the return glide (1 s) and the stroke's settle glide (2 s)
// start together: when the return arrives the ball is framed and stays so,
// the settle glide having ended with it.
TEST(CameraMoves, TheReturnAfterAHazardArrivesOnTheBallAndEndsTheSettleGlide) {
    CameraFixture f(Resting());
    f.PlaceCamera({80, 22, -20});
    Vector3 best = f.controller->GetSafeCameraPosition(f.controller->GetBestCameraPosition());
    int arrivals = 0;
    Vector3 atArrival;
    f.controller->ReturnToBestPosition([&] {
        ++arrivals;
        // Recorded inside the callback, because a glide still running could move the camera again
        // before the test regains control.
        atArrival = f.CameraPosition();
    });
    f.controller->StopFolowing();
    f.Seconds(1.05f);
    ASSERT_EQ(arrivals, 1);
    // The settle glide would have had almost a second left, so FREE here means that the arrival
    // ended it.
    EXPECT_EQ(f.controller->currentState, State::FREE);
    f.Frames(1);
    EXPECT_TRUE(CameraFixture::Near(atArrival, best, 1e-4f)) << atArrival;
    EXPECT_TRUE(CameraFixture::Near(f.CameraPosition(), best, 1e-4f));
    EXPECT_TRUE(f.controller->IsPlayerAndBallVisible());
    EXPECT_FALSE(f.controller->CancelAnyFreeMovement());  // nothing left to stop
    f.Seconds(1.5f);
    EXPECT_TRUE(CameraFixture::Near(f.CameraPosition(), best, 1e-4f));

    // A fling the player starts meanwhile is his: the arrival leaves it running.
    f.PlaceCamera({80, 22, -20});
    f.controller->ReturnToBestPosition({});
    f.Frames(10);
    f.controller->HandleSwipe({-200, 0}, 0.1f);
    // Ten frames and 0.9 s make about 1.07 s, past the return's arrival, while the fling is only
    // 0.9 s into its one second. CANCELABLE therefore shows that the fling survived the arrival.
    f.Seconds(0.9f);
    EXPECT_EQ(f.controller->currentState, State::CANCELABLE);
}

// Cancelable moves replace one another: the new one is the one a touch stops,
// and the old one no longer moves the camera.
TEST(CameraMoves, ANewCancelableMoveReplacesTheRunningOne) {
    CameraFixture f(Resting());
    f.PlaceCamera({50, 15, -20});
    f.controller->HandleSwipe({-400, 0}, 0.1f);  // a fling to the right
    f.Frames(5);
    f.controller->HandleSwipe({0, -400}, 0.1f);  // replaced by one upwards
    f.Frames(1);
    // Two samples one frame apart separate the moves: x may not change between them, while y has
    // to grow.
    Vector3 a = f.CameraPosition();
    f.Frames(1);
    Vector3 b = f.CameraPosition();
    EXPECT_FLOAT_EQ(b.x, a.x);  // the first fling no longer pushes sideways
    EXPECT_GT(b.y, a.y);
    EXPECT_TRUE(f.controller->CancelAnyFreeMovement());
    Vector3 stopped = f.CameraPosition();
    f.Frames(20);
    EXPECT_EQ(f.CameraPosition(), stopped);  // neither moves on

    // The settle glide replaced by a fling: the glide stops steering.
    f.PlaceCamera({80, 22, -20});
    f.controller->StopFolowing();
    f.Frames(5);
    f.controller->HandleSwipe({-400, 0}, 0.1f);
    f.Seconds(1.1f);
    EXPECT_EQ(f.controller->currentState, State::FREE);
    Vector3 afterFling = f.CameraPosition();
    // By now more than two seconds have passed since the glide began, so a glide that had merely
    // been paused or left running would have moved the camera.
    f.Seconds(1.5f);
    EXPECT_EQ(f.CameraPosition(), afterFling);
}

// A swipe without duration has no speed: nothing moves and the state stays.
TEST(CameraMoves, AZeroDurationSwipeDoesNothing) {
    for (State s : {State::FREE, State::CANCELABLE}) {
        CameraFixture f(Resting());
        f.PlaceCamera({50, 15, -20});
        f.controller->switchCurrentState(s);
        // Created after the fixture so that only messages caused by the swipe are collected.
        ErrorLog log;
        f.controller->HandleSwipe({-400, 120}, 0.0f);
        f.Frames(30);
        EXPECT_EQ(f.CameraPosition(), (Vector3{50, 15, -20}));
        EXPECT_EQ(f.controller->currentState, s);
        EXPECT_TRUE(log.lines.empty());
    }
}
