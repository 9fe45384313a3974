/*
 * Checks how the hole's controller referees play: where a stopped or flying ball is judged to be,
 * what that costs in strokes, and what the golfer, camera, input, saved score and level list are
 * told. A typical test builds a fixture, runs two frames, strikes the ball, steps until the stop
 * is reported, then compares the controller's state with the doubles' counters. Hazards,
 * mechanisms and resettable objects the hole should know about must be created in the fixture's
 * callback, before its controller exists. Table tests build a new fixture for each row, so
 * counters start at zero.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "HoleFixture.h"
#include "hazards/WalkOutOfCourse.h"
#include "platform/engine/SceneManager.h"
#include "platform/log/Log.h"
#include "progression/GamePrefManager.h"
#include "support/LogCapture.h"
#include "ui/CircleSplash.h"
#include "ui/InGameGui.h"

using platform::Vector2;
using platform::Vector3;
using QuillonStudio::Debug::Log;
using QuillonStudio::Debug::LogLevel;
using States = SceneController::ControllerStates;

namespace {

// A shot from the tee that lands in the cup.
const Vector2 kHoleInOne{0.566f, 0.566f};
// A short lob that ends well before the sand.
const Vector2 kShortShot{0.12f, 0.12f};

using ErrorLog = testsupport::LogCapture;

template <class T>
T* AddTo(const std::string& name) {
    return platform::GameObject::Create(name)->AddComponent<T>();
}

}  // namespace

// The order under test is cup, level bounds, delayed hazards in creation order, resuming
// mechanism, finishing mechanism, plain stroke. Rows such as the first leave all the later judges
// willing to claim the ball, so a changed order would run the wrong double.
TEST(SceneController, ARestingBallIsJudgedInAFixedOrder) {
    enum class Outcome { Holed, Out, Hazard0, Hazard1, Resume, Finish, Stroke };
    struct Case {
        const char* what;
        Vector3 rest;
        bool hazard0, hazard1, resume, finish;
        Outcome outcome;
    };
    // The level spans x from -2 to 20 and the bounds are inclusive, so 20.0 is in and 20.5 is out.
    // Both outside rows lie half a unit past an edge, on the ground, so the ball is judged when it
    // stops. In the cup the ball's centre rests at -0.2: the floor at -0.3 plus the radius of 0.1.
    const Case cases[] = {
        {"in the cup, whatever else claims it", {8.0f, -0.2f}, true, true, true, true, Outcome::Holed},
        {"beyond the right edge", {20.5f, 0.1f}, true, true, true, true, Outcome::Out},
        {"beyond the left edge", {-2.5f, 0.1f}, true, true, true, true, Outcome::Out},
        {"exactly on the right edge is inside", {20.0f, 0.1f}, false, false, false, false, Outcome::Stroke},
        {"a delayed hazard before any mechanism", {12.0f, 0.1f}, true, true, true, true, Outcome::Hazard0},
        {"the next hazard when the first says no", {12.0f, 0.1f}, false, true, true, true, Outcome::Hazard1},
        {"a resuming mechanism before a finishing one",
         {12.0f, 0.1f},
         false,
         false,
         true,
         true,
         Outcome::Resume},
        {"a finishing mechanism", {12.0f, 0.1f}, false, false, false, true, Outcome::Finish},
        {"nothing: the golfer goes to the ball", {12.0f, 0.1f}, false, false, false, false, Outcome::Stroke},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeDelayedHazard *h0 = nullptr, *h1 = nullptr;
        FakeResume* resume = nullptr;
        FakeFinish* finish = nullptr;
        HoleFixture f([&](HoleFixture&) {
            h0 = AddTo<FakeDelayedHazard>("Water");
            h1 = AddTo<FakeDelayedHazard>("Fire");
            resume = AddTo<FakeResume>("Steps");
            finish = AddTo<FakeFinish>("Lift");
        });
        // The doubles exist only once the fixture's constructor has run its callback, so the
        // answers are set here, before the stroke that uses them.
        h0->answer = c.hazard0;
        h1->answer = c.hazard1;
        resume->answer = c.resume;
        finish->answer = c.finish;
        f.Frames(2);
        f.TapAt(c.rest);
        // Even a stroke without force must take the controller out of IDLE, or the stop that
        // follows would not be judged as the end of a shot.
        EXPECT_EQ(f.hole->controlState, States::BALLMOOVING);
        ASSERT_TRUE(f.RunUntilStopped());

        // A ball in the cup or out of bounds is settled before a hazard is consulted. A plain
        // stroke does consult them: both say no before the golfer is sent.
        bool asksHazards = c.outcome != Outcome::Holed && c.outcome != Outcome::Out;
        EXPECT_EQ(h0->asked, asksHazards ? 1 : 0);
        // The search ends at the first yes, so the second hazard is asked only after the first
        // declined.
        EXPECT_EQ(h1->asked, asksHazards && !c.hazard0 ? 1 : 0);
        EXPECT_EQ(h0->executed, c.outcome == Outcome::Hazard0 ? 1 : 0);
        EXPECT_EQ(h1->executed, c.outcome == Outcome::Hazard1 ? 1 : 0);
        EXPECT_EQ(resume->executed, c.outcome == Outcome::Resume ? 1 : 0);
        // A yes from a hazard or from the resuming mechanism ends the judging, which leaves the
        // finishing one asked in just two outcomes.
        EXPECT_EQ(finish->asked, c.outcome == Outcome::Finish || c.outcome == Outcome::Stroke ? 1 : 0);
        EXPECT_EQ(finish->executed, c.outcome == Outcome::Finish ? 1 : 0);
        EXPECT_EQ(f.hole->holed(), c.outcome == Outcome::Holed);
        EXPECT_EQ(f.golfer->hazardCalls, c.outcome == Outcome::Out ? 1 : 0);
        EXPECT_EQ(f.golfer->angryFlags.size(), c.outcome == Outcome::Stroke ? 1u : 0u);
        switch (c.outcome) {
            case Outcome::Holed:
                EXPECT_EQ(f.hole->numberOfStrikes, 1);
                // A holed ball does not bring the controller back to IDLE, unlike a ball that is
                // out or merely at rest.
                EXPECT_EQ(f.hole->controlState, States::BALLMOOVING);
                break;
            case Outcome::Out:
            case Outcome::Stroke:
                EXPECT_EQ(f.hole->numberOfStrikes, 1);
                EXPECT_EQ(f.hole->controlState, States::IDLE);
                break;
            default:  // someone else now handles the ball
                // The stroke is still uncounted here. In the hazard case it is added when the
                // hazard reports its end, so counting it at the stop as well would charge the
                // player twice.
                EXPECT_EQ(f.hole->numberOfStrikes, 0);
                EXPECT_EQ(f.hole->controlState, States::PAUSEDMOOVING);
        }
    }
}

TEST(SceneController, AMovingBallIsLostBeyondTheMarginButNeverAboveTheLevel) {
    struct Case {
        const char* what;
        Vector3 from;
        Vector2 velocity;
        bool lostInFlight;
        bool judgedOutOnLanding;
    };
    const Case cases[] = {
        {"falling exactly one unit beyond the right edge", {21.0f, 3.0f}, {0, 0}, false, true},
        {"falling just past the margin", {21.05f, 3.0f}, {0, 0}, true, false},
        {"flying out to the right", {20.5f, 4.0f}, {3, 0}, true, false},
        {"high above the level", {10.0f, 0.2f}, {0, 25}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HoleFixture f;
        f.Frames(2);
        f.TapAt(c.from);
        // Set after the tap, which strikes with zero force and makes the starting point the place
        // the ball must return to.
        f.body->SetVelocity(c.velocity);
        float highest = c.from.y;
        float heightBeforeLoss = -1.0f;
        float farthestMoving = -100.0f;
        for (int i = 0; i < 600 && f.golfer->hazardCalls == 0 && f.stops == 0; ++i) {
            // Read before the frame, because a loss puts the ball back at its starting point
            // within that same frame and the height it was lost at would be gone.
            float y = f.BallPosition().y;
            f.engine.Frame(HoleFixture::kFrame);
            if (f.golfer->hazardCalls == 1)
                heightBeforeLoss = y;
            // Positions count only while the ball is moving; once lost it lies still at the
            // starting point, which in the second row is itself past the margin at 21.05.
            if (f.ball->isMoving())
                farthestMoving = std::max(farthestMoving, f.BallPosition().x);
            highest = std::max(highest, f.BallPosition().y);
        }
        EXPECT_LE(farthestMoving, 21.0f);  // no moving ball ever ends a frame past the margin
        if (c.lostInFlight) {
            EXPECT_EQ(f.stops, 0);
            // A resting ball's centre is at about 0.1, so a height above 0.5 shows that it was
            // taken in the air. The initial -1 also fails this check if no loss happened.
            EXPECT_GT(heightBeforeLoss, 0.5f);
        }
        if (c.judgedOutOnLanding) {
            EXPECT_EQ(f.stops, 1);
            EXPECT_EQ(f.golfer->hazardCalls, 1);
        }
        if (c.lostInFlight || c.judgedOutOnLanding) {
            EXPECT_EQ(f.hole->numberOfStrikes, 1);
            EXPECT_EQ(f.hole->controlState, States::IDLE);
            EXPECT_TRUE(f.ball->isStationary());
            // Compared exactly, without the tolerance for resting contacts, since the loop stops
            // in the frame that put the ball back.
            EXPECT_EQ(f.BallPosition(), c.from);  // back where it was struck
        } else {
            // The top edge is at 10, so passing 11 proves that the side margin of one unit is not
            // applied upwards. The ball then comes down as a plain stroke.
            EXPECT_GT(highest, 11.0f);
            EXPECT_EQ(f.golfer->hazardCalls, 0);
            EXPECT_EQ(f.golfer->angryFlags.size(), 1u);
        }
    }
}

TEST(SceneController, AHoleCanBePlayedFromTheTeeIntoTheCup) {
    HoleFixture f;
    // Gives the second entry of the level list a scene that can be loaded when this hole ends.
    f.data.AddScene("Hole01");
    SceneSwitcher* switcher = f.AddSwitcher();
    // The next scene destroys the controller, and this reference then turns false, where the
    // fixture's plain pointer would dangle.
    platform::Ref<SceneController> hole(f.hole);
    f.Frames(2);
    f.input->EnableSingleFingerInput(false);  // as the input machine leaves it after a release

    f.ball->executeShot(kHoleInOne);
    ASSERT_TRUE(f.RunUntilStopped());

    EXPECT_TRUE(f.hole->holed());
    EXPECT_EQ(f.hole->numberOfStrikes, 1);
    EXPECT_EQ(GamePrefManager::GetSceneScore("HoleFixture"), 1);
    // Holing out must not give the shots back: the input stays as it was set before the stroke.
    EXPECT_FALSE(f.input->singleFingerInputEnabled());
    EXPECT_EQ(f.golfer->luckyAnimations, 0);
    ASSERT_EQ(f.golfer->moveTargets.size(), 1u);
    EXPECT_EQ(f.golfer->moveTargets[0], (Vector3{31.0f, 4.0f, 0.0f}));  // the virtual exit point

    // Other events may be recorded as well, so the ends are counted by their prefix. There must be
    // exactly one, and it must come last.
    auto events = f.data.Analytics();
    auto ends = std::count_if(events.begin(), events.end(), [](auto& e) {
        return e["name"].template get<std::string>().starts_with("level_end");
    });
    EXPECT_EQ(ends, 1);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["name"], "level_endFixture Hole");
    EXPECT_EQ(events.back()["parameters"]["number_of_strikes"], 1);

    nlohmann::json report;
    f.hole->Report(report);
    EXPECT_EQ(report["hole"]["numberOfStrikes"], 1);
    EXPECT_EQ(report["hole"]["holed"], true);
    EXPECT_EQ(report["hole"]["bestScore"], 1);

    // Two seconds later the next hole loads.
    f.Frames(115);
    // At 60 frames a second, 115 frames are about 1.92 seconds and the next 10 reach about 2.08,
    // so the two checks enclose the two-second wait. The name is empty until then because this
    // hole was built in code.
    EXPECT_EQ(platform::SceneManager::GetActiveSceneName(), "");
    f.Frames(10);
    EXPECT_EQ(platform::SceneManager::GetActiveSceneName(), "Hole01");
    EXPECT_FALSE(hole);
    // The switcher outlives the scene change, which is why its plain pointer may still be used
    // here.
    EXPECT_EQ(switcher->GetCurrentLevel(), 1);
}

TEST(SceneController, AWalkOutPointTakesTheGolferOffOnFootAndTheClimbFollowsHisArrival) {
    HoleFixture f;
    auto* exit = AddTo<WalkOutOfCourse>("WalkOut");
    exit->transform()->SetPosition({25.0f, 0.5f, 0.0f});
    // With this set, the golfer's target is the object's own position instead of the virtual exit
    // point used when a hole has none.
    f.hole->walkOutOfCourse = exit;
    f.Frames(2);

    f.ball->executeShot(kHoleInOne);
    ASSERT_TRUE(f.RunUntilStopped());
    ASSERT_EQ(f.golfer->moveTargets.size(), 1u);
    EXPECT_EQ(f.golfer->moveTargets[0], (Vector3{25.0f, 0.5f, 0.0f}));
    EXPECT_TRUE(f.golfer->onlyWalkFlags[0]);
    EXPECT_EQ(f.camera->menuSwitches, 1);  // the placeholder golfer arrives at once: no two-second wait
    // 150 frames are 2.5 seconds, longer than the wait used without a walk-out point, so a timer
    // left running would show up as a second camera switch.
    f.Frames(150);
    EXPECT_EQ(f.camera->menuSwitches, 1);
}

TEST(SceneController, StrokesCountHazardsOnceAndStartAgainAfterAReset) {
    FakeDelayedHazard* water = nullptr;
    FakeResetable* crate = nullptr;
    HoleFixture f([&](HoleFixture&) {
        water = AddTo<FakeDelayedHazard>("Water");
        crate = AddTo<FakeResetable>("Crate");
    });
    f.AddSwitcher();
    // Created after the fixture, and so after the controller has gathered its resettable objects.
    FakeResetable* late = AddTo<FakeResetable>("LateCrate");
    water->answer = true;
    // The stop, the hazard, its end and the ball's return then all happen before RunUntilStopped
    // returns, so the checks below need no further frames.
    water->finishAtOnce = true;
    f.Frames(2);

    f.ball->executeShot(kShortShot);  // into the water
    ASSERT_TRUE(f.RunUntilStopped());
    EXPECT_EQ(water->executed, 1);
    // One shot into a hazard costs one stroke in total, not one for the stop and another for the
    // hazard.
    EXPECT_EQ(f.hole->numberOfStrikes, 1);
    EXPECT_EQ(f.hole->controlState, States::IDLE);
    EXPECT_EQ(f.golfer->hazardCalls, 1);
    EXPECT_TRUE(
        HoleFixture::Near(f.BallPosition(), HoleFixture::kTee));  // played again from where it was struck

    water->answer = false;
    f.ball->executeShot(kShortShot);
    ASSERT_TRUE(f.RunUntilStopped());
    EXPECT_EQ(f.hole->numberOfStrikes, 2);
    EXPECT_GT(f.BallPosition().x, 0.3f);

    // The reload works in place: the fixture's hole and ball pointers stay valid and the same
    // objects are put back to their starting state.
    SceneSwitcher::instance->ReloadLevel();
    EXPECT_EQ(f.hole->numberOfStrikes, 0);
    EXPECT_TRUE(HoleFixture::Near(f.BallPosition(), HoleFixture::kTee));
    EXPECT_TRUE(f.ball->isStationary());
    EXPECT_EQ(f.ball->GetSurface(), SurfaceType::Normal);
    EXPECT_EQ(crate->resets, 1);
    EXPECT_EQ(late->resets, 0);  // made after the hole began
    EXPECT_EQ(f.golfer->resets, 1);
    EXPECT_EQ(f.camera->resets, 1);
    auto events = f.data.Analytics();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], "level_restartFixture Hole");
    // The event carries the two strokes played, so it has to be built before the counter goes back
    // to 0.
    EXPECT_EQ(events[0]["parameters"]["number_of_strikes"], 2);

    f.ball->executeShot(kHoleInOne);
    ASSERT_TRUE(f.RunUntilStopped());
    EXPECT_TRUE(f.hole->holed());
    EXPECT_EQ(f.hole->numberOfStrikes, 1);
    // The score covers the new attempt alone; had the strokes before the restart been kept, it
    // would be 3.
    EXPECT_EQ(GamePrefManager::GetSceneScore("HoleFixture"), 1);
}

TEST(SceneController, EverySecondNearMissAngersTheGolfer) {
    HoleFixture f;
    f.Frames(2);
    // From here to the cup's object at (8, -0.1) is 0.4 across and 0.2 down, about 0.45. The
    // trigger begins at x = 7.8 and the ball reaches only to 7.7, so it is close without being
    // holed.
    const Vector3 nearCup{7.6f, 0.1f};  // 0.45 from the cup, not touching it
    const Vector3 far{12.0f, 0.1f};
    struct Tap {
        Vector3 at;
        bool markedUnlucky;
    };
    // The first two near misses make a pair, so the second angers him and the count starts again.
    // The fourth tap opens a new pair. The fifth is angry through its mark alone and leaves that
    // pair open, so the sixth completes it and the counter ends at 0.
    const Tap taps[] = {{nearCup, false}, {nearCup, false}, {far, false},
                        {nearCup, false}, {far, true},      {nearCup, false}};
    for (const Tap& t : taps) {
        f.TapAt(t.at);
        // The mark is put on after the stroke and before the stop at which the shot is judged.
        if (t.markedUnlucky)
            f.ball->SetUnLuckyShot();
        ASSERT_TRUE(f.RunUntilStopped());
    }
    EXPECT_EQ(f.golfer->angryFlags, (std::vector<bool>{false, true, false, false, true, true}));
    EXPECT_EQ(f.hole->rurevAngryCounter, 0);
    EXPECT_FALSE(f.hole->holed());
}

TEST(SceneController, TheLieIsSandOnlyOnSand) {
    HoleFixture f;
    f.Frames(2);
    f.TapAt({4.0f, 0.1f});
    ASSERT_TRUE(f.RunUntilStopped());
    EXPECT_EQ(f.ball->GetSurface(), SurfaceType::Sand);
    // The second tap shows that the lie is worked out again at each rest: the strip runs from 3 to
    // 5, so at 6 the earlier Sand must be replaced.
    f.TapAt({6.0f, 0.1f});
    ASSERT_TRUE(f.RunUntilStopped());
    EXPECT_EQ(f.ball->GetSurface(), SurfaceType::Normal);
}

TEST(SceneController, AHoledBallStruckFromFarEnoughIsALuckyShot) {
    struct Case {
        float struckFrom;  // distance from the cup
        bool marked;
        int cheers;
    };
    // The limit is inclusive: 12.5 from the cup brings the cheer and 12.49 does not. A marked shot
    // is cheered from any distance, here from 1.
    const Case cases[] = {{12.5f, false, 1}, {12.49f, false, 0}, {1.0f, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.struckFrom);
        HoleFixture f;
        f.Frames(2);
        f.TapAt({8.0f, -0.2f});  // in the cup
        // The tap struck the ball inside the cup, so the place it was struck from is replaced by
        // hand, before the stop at which the distance is measured.
        f.ball->lastPosition = HoleFixture::kCup + Vector3{c.struckFrom, 0.0f, 0.0f};
        if (c.marked)
            f.ball->SetLuckyShot();
        ASSERT_TRUE(f.RunUntilStopped());
        EXPECT_TRUE(f.hole->holed());
        EXPECT_EQ(f.golfer->luckyAnimations, c.cheers);
        EXPECT_EQ(f.golfer->moveTargets.size(), 1u);  // the exit follows either way
    }
}

TEST(SceneController, CallbacksInTheWrongStateChangeNothingAndLogTheError) {
    struct Case {
        States state;
        void (SceneController::*call)();
        const char* error;
    };
    // The messages are compared whole, so the shared wording at their start and the state name at
    // the end of the last two are part of the expectation.
    const Case cases[] = {
        {States::BALLMOOVING, &SceneController::BallStartMooving, "BallStartMooving STATE WAS NOT IDLE"},
        {States::IDLE, &SceneController::HazardOccured, "BallStartMooving STATE WAS NOT PAUSEDMOOVING"},
        {States::BALLMOOVING, &SceneController::HazardOccured,
         "BallStartMooving STATE WAS NOT PAUSEDMOOVING"},
        {States::IDLE, &SceneController::_controlFinished,
         "BallStartMooving STATE WAS NOT PAUSEDMOOVING it was IDLE"},
        {States::BALLMOOVING, &SceneController::_controlFinished,
         "BallStartMooving STATE WAS NOT PAUSEDMOOVING it was BALLMOOVING"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        HoleFixture f;
        f.Frames(2);
        // The state is forced directly, so each callback meets a state it does not accept without
        // a shot being played.
        f.hole->controlState = c.state;
        ErrorLog log;
        (f.hole->*c.call)();
        EXPECT_EQ(log.lines, (std::vector<std::string>{c.error}));
        EXPECT_EQ(f.hole->controlState, c.state);
        EXPECT_EQ(f.hole->numberOfStrikes, 0);
        EXPECT_EQ(f.golfer->hazardCalls, 0);
    }
}

TEST(SceneController, AnInstantHazardRunsOnlyForABallInPlayAndASecondOneIsIgnored) {
    FakeInstantHazard *first = nullptr, *second = nullptr;
    auto wall = [](const std::string& name, float x) {
        platform::GameObject* go = platform::GameObject::Create(name);
        go->transform()->SetPosition({x, 3.0f, 0.0f});
        auto* box = go->AddComponent<platform::BoxCollider2D>();
        box->SetSize({0.2f, 8.0f});
        // As a trigger the wall reports the ball without stopping it, so one flight can cross both
        // areas. It spans y from -1 to 7.
        box->SetTrigger(true);
        return go->AddComponent<FakeInstantHazard>();
    };
    HoleFixture f([&](HoleFixture&) {
        first = wall("Lightning", 3.0f);
        second = wall("MoreLightning", 3.6f);
    });
    f.Frames(2);
    f.ball->executeShot(kHoleInOne);
    for (int i = 0; i < 120 && f.BallPosition().x < 4.0f; ++i) f.Frames(1);
    ASSERT_GE(f.BallPosition().x, 4.0f);  // both areas crossed
    // The first hazard moves the controller to PAUSEDMOOVING, so when the ball enters the second
    // area it no longer counts as in play.
    EXPECT_EQ(first->executed, 1);
    EXPECT_EQ(second->executed, 0);
    EXPECT_EQ(f.hole->controlState, States::PAUSEDMOOVING);

    // The hazard stays open until it reports its own end; only then is the stroke counted and the
    // ball returned to the tee.
    first->HazardFinished();
    EXPECT_EQ(f.hole->controlState, States::IDLE);
    EXPECT_EQ(f.hole->numberOfStrikes, 1);
    EXPECT_TRUE(HoleFixture::Near(f.BallPosition(), HoleFixture::kTee));

    // Called directly, since a ball lying on the tee does not enter an area by itself. In IDLE the
    // call must do nothing.
    f.hole->OnInstantHazardTriggered(second);  // the ball is at rest
    EXPECT_EQ(second->executed, 0);
    EXPECT_EQ(f.hole->controlState, States::IDLE);
}

TEST(SceneController, TheStartingViewAndTheStartDependOnAnEarlierFinish) {
    for (bool finishedBefore : {false, true}) {
        SCOPED_TRACE(finishedBefore);
        HoleFixture f;
        if (finishedBefore) {
            // The earlier score is stored under the current level's file name, so the list must
            // name this hole. Both are set before the first frame, in which the starting view is
            // chosen.
            f.AddSwitcher();
            GamePrefManager::SetSceneScore("HoleFixture", 4);
        }
        f.Frames(1);
        EXPECT_EQ(f.camera->startingPositions, finishedBefore ? 0 : 1);
        EXPECT_EQ(f.camera->startingPositionsFinished, finishedBefore ? 1 : 0);
        // A first visit starts with the view on the cup and pans from there, while a hole finished
        // before starts at the tee and skips the pan.
        EXPECT_EQ(f.camera->startingPoint, finishedBefore ? HoleFixture::kTee : HoleFixture::kCup);

        std::vector<std::string> calls;
        f.hole->StartLevel([&](float) { calls.push_back("offset"); }, [&] { calls.push_back("switched"); },
                           [&] { calls.push_back("finished"); });
        // No frame runs between the call and this check, so the callbacks come at once and in this
        // order, with or without the pan.
        EXPECT_EQ(calls, (std::vector<std::string>{"offset", "switched", "finished"}));
        EXPECT_EQ(f.camera->pans, finishedBefore ? 0 : 1);
    }
}

// After a hazard the ball goes back where it was struck, with the lie it had
// there; shots wait for the camera to be back at it, and then the splash plays
// over the ball.
TEST(SceneController, AResetBallKeepsItsLieAndShotsWaitForTheCameraWhichBringsTheSplash) {
    FakeDelayedHazard* water = nullptr;
    HoleFixture f([&](HoleFixture&) { water = AddTo<FakeDelayedHazard>("Water"); });
    InGameGui* gui = AddTo<InGameGui>("InGameGui");
    ASSERT_EQ(InGameGui::instance.get(), gui);
    ASSERT_TRUE(gui->circleSplash);
    f.Frames(2);
    const Vector3 inSand{3.3f, 0.1f, 0.0f};
    f.TapAt(inSand);
    ASSERT_TRUE(f.RunUntilStopped());
    ASSERT_EQ(f.ball->GetSurface(), SurfaceType::Sand);

    water->answer = true;
    water->finishAtOnce = true;
    // Turned on before the shot into the water, so the camera's return after the hazard is parked
    // and the time before its arrival can be examined.
    f.camera->holdReturns = true;
    f.ball->executeShot({0.25f, 0.2f});  // out of the sand, into the water
    ASSERT_TRUE(f.RunUntilStopped());
    ASSERT_EQ(water->executed, 1) << f.hole->holed() << " " << f.BallPosition().x;
    EXPECT_GT(water->askedAt.x, 5.2f);  // it came to rest off the sand
    EXPECT_TRUE(HoleFixture::Near(f.BallPosition(), inSand));
    // The ball stopped beyond the sand, so this lie must come from the place it was struck, not
    // from where it last rested.
    EXPECT_EQ(f.ball->GetSurface(), SurfaceType::Sand);
    EXPECT_EQ(f.hole->controlState, States::IDLE);
    // One stroke for the tap into the sand and one for the shot into the water.
    EXPECT_EQ(f.hole->numberOfStrikes, 2);

    ASSERT_EQ(f.camera->heldReturns.size(), 1u);
    EXPECT_TRUE(f.input->inputEnabled());  // the camera may be moved meanwhile
    EXPECT_FALSE(f.input->singleFingerInputEnabled());
    EXPECT_FALSE(f.input->readyForShot());
    EXPECT_EQ(gui->circleSplash->currentClip(), "");
    // Half a second passes without an arrival, which shows that shots wait for the callback and
    // not for a timer.
    f.Frames(30);
    EXPECT_FALSE(f.input->singleFingerInputEnabled());

    f.camera->heldReturns[0]();
    EXPECT_TRUE(f.input->readyForShot());
    EXPECT_EQ(gui->circleSplash->currentClip(), InGameGui::splashReverseDoubleAnimationName);
    EXPECT_TRUE(HoleFixture::Near(gui->currentPosition, inSand));
    EXPECT_EQ(f.ball->GetSurface(), SurfaceType::Sand);

    // An arrival that comes after the hole was restarted changes nothing.
    f.ball->executeShot({0.25f, 0.2f});
    ASSERT_TRUE(f.RunUntilStopped());
    // The water still answers yes, so this shot parks a second return, which is left pending
    // across the restart.
    ASSERT_EQ(f.camera->heldReturns.size(), 2u);
    f.hole->ResetLevel();
    // Switched off by hand after the restart, so a late arrival that gave the shots back would be
    // noticed.
    f.input->EnableSingleFingerInput(false);
    f.camera->heldReturns[1]();
    EXPECT_FALSE(f.input->singleFingerInputEnabled());
}

// Without an interface the reset still ends and shots come back.
TEST(SceneController, AResetWithoutAnInterfaceStillGivesTheShotsBack) {
    FakeDelayedHazard* water = nullptr;
    HoleFixture f([&](HoleFixture&) { water = AddTo<FakeDelayedHazard>("Water"); });
    // Makes sure no interface from an earlier test is still registered, or the case without one
    // would not be exercised.
    ASSERT_FALSE(InGameGui::instance);
    water->answer = true;
    water->finishAtOnce = true;
    f.camera->holdReturns = true;
    f.Frames(2);
    f.ball->executeShot(kShortShot);
    ASSERT_TRUE(f.RunUntilStopped());
    ASSERT_EQ(f.camera->heldReturns.size(), 1u);
    // There is no splash to play here, so the arrival itself has to be enough to make the input
    // ready.
    f.camera->heldReturns[0]();
    EXPECT_TRUE(f.input->readyForShot());
}

// The last hole of the list hands over to the menu, or, while the game has no
// menu scene, to the first hole again.
TEST(SceneController, TheLastHoleHandsOverToTheMenu) {
    for (bool menuExists : {true, false}) {
        SCOPED_TRACE(menuExists);
        HoleFixture f;
        f.data.AddScene("HoleFixture");
        if (menuExists)
            f.data.AddScene("Menu");
        f.AddSwitcher();
        // Must follow AddSwitcher, which sets the index to 0.
        SceneSwitcher::currentLevelIndex = 1;  // the last of two
        f.Frames(2);
        f.ball->executeShot(kHoleInOne);
        ASSERT_TRUE(f.RunUntilStopped());
        ASSERT_TRUE(f.hole->holed());
        platform::Ref<SceneController> hole(f.hole);
        // Up to 200 frames, about 3.3 seconds, leave room for the two-second wait. The loop ends
        // as soon as the old controller is gone.
        for (int i = 0; i < 200 && hole; ++i) f.Frames(1);
        EXPECT_FALSE(hole);
        EXPECT_EQ(platform::SceneManager::GetActiveSceneName(), menuExists ? "Menu" : "HoleFixture");
        // Going to the menu keeps the index on the last hole, while falling back to the first hole
        // sets it to 0.
        EXPECT_EQ(SceneSwitcher::currentLevelIndex, menuExists ? 1 : 0);
    }
}
