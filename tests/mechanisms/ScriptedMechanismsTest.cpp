/*
 * Plays scripted mechanisms inside a full hole: a breakable pane, a swaying hand, a cow's tail, a
 * metro switch and a ruin passage. The fixture structs own a HoleFixture whose setup callback
 * builds the scene and stores pointers in the members declared ahead of it. Tests mostly tap the
 * ball onto the mechanism and run until it stops, which makes the hole ask it, then step frames to
 * follow the script. With holdMoves set, the golfer's arrivals are kept in heldArrivals and the
 * test calls them itself, even after a ResetLevel, to show that a stale one does nothing. The
 * metro and ruin tests also watch the shared Radio::instance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "MechanismFixture.h"
#include "audio/Radio.h"
#include "mechanisms/CowTail.h"
#include "mechanisms/HorizontalGlassController.h"
#include "mechanisms/MetroSwitch.h"
#include "mechanisms/RuinController.h"
#include "mechanisms/RukaController.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/audio/AudioReverbZone.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Application.h"
#include "support/AudioTestSupport.h"

using mechtest::kRest;
using platform::Vector3;
using States = SceneController::ControllerStates;

namespace {

// Same as mechtest::TriggerBox except that the trigger flag is not set, so the box blocks the
// ball.
platform::BoxCollider2D* ScriptedSolidBox(platform::GameObject* on, platform::Vector2 size) {
    auto* box = on->AddComponent<platform::BoxCollider2D>();
    box->SetSize(size);
    return box;
}

// A pane lying at y = 2 from x = 11 to 13: a tall trigger around a thin solid
// pane, the golfer's break zone just above it, release markers at 11.5 and 12.5.
struct GlassFixture {
    // These pointers must be declared before `f`. Members are initialised in declaration order and
    // the constructor of `f` runs the callback that fills them; placed after it, their null
    // initialisers would wipe the values again.
    HorizontalGlassController* glass = nullptr;
    platform::BoxCollider2D* pane = nullptr;
    HoleFixture f{[this](HoleFixture&) {
        // Heights around the pane: the trigger covers y 1.7 to 2.3, the solid pane 1.95 to 2.05
        // and the break zone 2.1 to 2.9. A ball lying on the pane is therefore inside the trigger,
        // and a golfer standing there is inside the zone.
        platform::GameObject* go = platform::GameObject::Create("Skylight");
        go->transform()->SetPosition({12.0f, 2.0f, 0.0f});
        mechtest::TriggerBox(go, {2.0f, 0.6f});
        glass = go->AddComponent<HorizontalGlassController>();
        platform::GameObject* solid = platform::GameObject::Create("Pane");
        // Keeps the local position at zero, which puts the pane at the trigger's centre.
        solid->transform()->SetParent(go->transform(), false);
        pane = ScriptedSolidBox(solid, {2.0f, 0.1f});
        glass->glassCollider = pane;
        platform::GameObject* zone = platform::GameObject::Create("BreakZone");
        zone->transform()->SetPosition({12.0f, 2.5f, 0.0f});
        glass->topRurevBreakZone = mechtest::TriggerBox(zone, {2.0f, 0.8f});
        glass->leftLimitPosition = mechtest::Point("LeftLimit", {11.5f, 2.2f, 0.0f});
        glass->rightLimitPosition = mechtest::Point("RightLimit", {12.5f, 2.2f, 0.0f});
    }};
    // Just above the pane's top at 2.05 and below the trigger's upper edge at 2.3.
    static inline const Vector3 kOnPane{12.0f, 2.17f, 0.0f};
};

}  // namespace

TEST(HorizontalGlassController, VerticalSpeedAtTheTriggerDecidesHoldOrBreak) {
    struct Case {
        float vy;
        bool broken;
        float slowDown;  // expected speed ratio; 0 when the pane holds
    };
    // The limit of 5 belongs to the holding side, in both directions: 5.0 holds and 5.01 breaks. A
    // break from below keeps 0.9 of the speed (5.01 becomes about 4.51), one from above only 0.15
    // (about 0.75).
    const Case cases[] = {{5.0f, false, 0.0f}, {-5.0f, false, 0.0f}, {5.01f, true, 0.9f}, {-5.01f, true, 0.15f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vy);
        GlassFixture g;
        g.f.Frames(2);
        // Puts the ball in motion below the trigger's lower edge at 1.7, so it does not start out
        // inside the trigger.
        g.f.ball->ContinueMotionFrom({12.0f, 1.0f, 0.0f});
        g.f.ball->SetVelocity({0.0f, c.vy});
        // The handlers are called directly with no frame in between, so gravity cannot change the
        // speed and the ratio shows the pane's effect alone.
        g.glass->OnTriggerEnter2D(*g.f.ballCollider);
        EXPECT_EQ(g.glass->isBroken(), c.broken);
        EXPECT_EQ(g.pane->enabled(), !c.broken);
        // Compares sizes only, so one expected ratio serves for upward and downward speeds.
        const float ratio = std::fabs(g.f.ball->GetVelocity().y / c.vy);
        if (c.broken)
            EXPECT_NEAR(ratio, c.slowDown, c.slowDown * 0.1f + 1e-4f);
        else
            EXPECT_FLOAT_EQ(ratio, 1.0f);
        // A broken pane lets every later ball through; a whole one turns soft when the ball leaves.
        g.glass->OnTriggerExit2D(*g.f.ballCollider);
        // At rest the ball is far below the breaking limit. Entering again must therefore turn a
        // whole pane solid, while a broken one stays off.
        g.f.ball->SetVelocity({0.0f, 0.0f});
        g.glass->OnTriggerEnter2D(*g.f.ballCollider);
        EXPECT_EQ(g.pane->enabled(), !c.broken);
    }
}

TEST(HorizontalGlassController, ReleasedBallRestartsWithinTheMarkers) {
    GlassFixture g;
    struct Case {
        float x;
        float expected;
    };
    // Clamped on both sides: 13.0 comes back to 12.5, 11.0 moves up to 11.5, and 12.2 lies between
    // the markers and keeps its x.
    for (const Case& c : {Case{13.0f, 12.5f}, Case{11.0f, 11.5f}, Case{12.2f, 12.2f}}) {
        SCOPED_TRACE(c.x);
        EXPECT_FLOAT_EQ(g.glass->ReleasePoint({c.x, 2.17f, 0.0f}).x, c.expected);
    }
    EXPECT_FLOAT_EQ(g.glass->ReleasePoint({13.0f, 2.17f, 0.0f}).y, 2.2f);  // the marker's point, not the ball's
}

TEST(HorizontalGlassController, BallLiesOnThePaneUntilTheGolferArrivesThenFallsThrough) {
    GlassFixture g;
    g.f.Frames(2);
    g.f.TapAt(GlassFixture::kOnPane);
    ASSERT_TRUE(g.f.RunUntilStopped());
    // The hole asked the pane, the golfer came, the pane broke under him and the ball falls on.
    EXPECT_TRUE(g.glass->isBroken());
    EXPECT_FALSE(g.pane->enabled());
    // The golfer was sent once, to the x where the ball lay on the pane.
    ASSERT_EQ(g.f.golfer->moveTargets.size(), 1u);
    EXPECT_NEAR(g.f.golfer->moveTargets[0].x, 12.0f, 0.05f);
    // A second stop: after the break the ball drops to the ground and rests at y = 0.1. Both stops
    // together count as one stroke.
    ASSERT_TRUE(g.f.RunUntilStopped());
    EXPECT_NEAR(g.f.BallPosition().y, 0.1f, 0.01f);
    EXPECT_EQ(g.f.hole->numberOfStrikes, 1);
    // The report is nested by mechanism and then by object name, here the name given in the
    // fixture.
    nlohmann::json report;
    g.glass->Report(report);
    EXPECT_EQ(report["horizontalGlass"]["Skylight"]["broken"], true);
}

TEST(HorizontalGlassController, RestartClearsTheGolfersTripAndMendsThePane) {
    GlassFixture g;
    // The golfer sets out but does not arrive by himself, which freezes the scene with the ball on
    // the pane and the trip pending.
    g.f.golfer->holdMoves = true;
    g.f.Frames(2);
    g.f.TapAt(GlassFixture::kOnPane);
    ASSERT_TRUE(g.f.RunUntilStopped());
    ASSERT_TRUE(g.glass->isRurevComing());
    // An assertion and not an expectation, because the test calls heldArrivals[0] further down.
    ASSERT_EQ(g.f.golfer->heldArrivals.size(), 1u);
    g.f.hole->ResetLevel();
    EXPECT_FALSE(g.glass->isRurevComing());
    EXPECT_FALSE(g.glass->isBroken());
    // Taken after the reset, so the last check compares against the restarted hole and not the
    // paused one.
    const States state = g.f.hole->controlState;
    // The old trip's arrival after the restart neither breaks the pane nor lets the ball go.
    g.f.golfer->heldArrivals[0]();
    EXPECT_FALSE(g.glass->isBroken());
    EXPECT_FALSE(g.f.ball->isMoving());
    // A golfer reaching the pane now breaks it, and the ball resting on the tee stays there.
    g.f.golfer->transform()->SetPosition({12.0f, 2.3f, 0.0f});
    g.f.Frames(2);
    EXPECT_TRUE(g.glass->isBroken());
    EXPECT_FALSE(g.f.ball->isMoving());
    EXPECT_TRUE(HoleFixture::Near(g.f.BallPosition(), HoleFixture::kTee));
    EXPECT_EQ(g.f.hole->controlState, state);
}

namespace {

// A hand pivoting at (12, 0) with its palm over the ground from 10.5 to 13.5
// and the flag standing on it at 12.5 under a course object.
struct HandFixture {
    // Declared before `f` for the same reason as in GlassFixture: the callback writes these while
    // `f` is being constructed.
    RukaController* ruka = nullptr;
    platform::Transform* hand = nullptr;
    platform::Transform* flag = nullptr;
    platform::Transform* course = nullptr;
    HoleFixture f{[this](HoleFixture&) {
        platform::GameObject* go = platform::GameObject::Create("Monument");
        ruka = go->AddComponent<RukaController>();
        hand = mechtest::Point("Hand", {12.0f, 0.0f, 0.0f});
        platform::GameObject* palm = platform::GameObject::Create("Palm");
        palm->transform()->SetParent(hand, false);
        // The palm's box is 0.4 high around y = 0.2, so it reaches from the ground to 0.4 and
        // takes in a ball resting at 0.1.
        palm->transform()->SetLocalPosition({0.0f, 0.2f, 0.0f});
        ruka->floorCollider = mechtest::TriggerBox(palm, {3.0f, 0.4f});
        course = mechtest::Point("Course", {0.0f, 0.0f, 0.0f});
        flag = mechtest::Point("FlagAndHole", {12.5f, 0.0f, 0.0f});
        // Keeps the world position, so the flag stays at 12.5. It gets a real parent here so that
        // a test can tell a proper return to the course from a mere detaching.
        flag->SetParent(course, true);
        ruka->hand = hand;
        ruka->flagAndHole = flag;
    }};
};

}  // namespace

TEST(RukaController, SwaysOnceTowardsTheFlagSideAndComesBack) {
    // `first` is the hand angle expected about one second into the sway, `back` the one about
    // three seconds in, on the opposite swing.
    struct Case {
        float ballX;
        float first;
        float back;
    };
    // The flag at 12.5 decides the direction. A ball left of it or exactly level with it swings
    // the hand to 1.3 and then -1.0; a ball to its right gives -1.3 and then 1.6.
    for (const Case& c : {Case{11.0f, 1.3f, -1.0f}, Case{12.5f, 1.3f, -1.0f}, Case{13.0f, -1.3f, 1.6f}}) {
        SCOPED_TRACE(c.ballX);
        HandFixture h;
        h.f.Frames(2);
        h.f.TapAt({c.ballX, 0.1f, 0.0f});
        ASSERT_TRUE(h.f.RunUntilStopped());
        ASSERT_TRUE(h.ruka->swaying());
        // Ball and flag hang on the hand while it sways, so they turn with it and need no movement
        // of their own.
        EXPECT_EQ(h.f.ball->transform()->parent(), h.hand);
        EXPECT_EQ(h.flag->parent(), h.hand);
        // One frame short of a second, to read the angle near the end of the first swing. The 120
        // frames below do the same for the swing back.
        h.f.Frames(59);
        EXPECT_NEAR(h.ruka->handAngle(), c.first, 0.06f);
        h.f.Frames(120);
        EXPECT_NEAR(h.ruka->handAngle(), c.back, 0.06f);
        // Four seconds in all, give or take the frame each step ends on.
        int frames = 179;
        // Starts from the 59 + 120 frames already run. The cap at 260 makes an endless sway fail
        // the test instead of hanging it, and the limit of 245 leaves five frames above four
        // seconds.
        while (h.ruka->swaying() && frames < 260) {
            h.f.Frames(1);
            ++frames;
        }
        EXPECT_FALSE(h.ruka->swaying());
        EXPECT_LE(frames, 245);
        // The last step's angle stays: small, never set back to exactly zero.
        EXPECT_LT(std::fabs(h.ruka->handAngle()), 0.06f);
        EXPECT_NE(h.ruka->handAngle(), 0.0f);
        EXPECT_EQ(h.f.ball->transform()->parent(), nullptr);
        EXPECT_EQ(h.f.golfer->transform()->parent(), nullptr);
        // The flag goes back to its own parent, while ball and golfer return to none.
        EXPECT_EQ(h.flag->parent(), h.course);
        EXPECT_EQ(h.f.hole->numberOfStrikes, 1);
        EXPECT_EQ(h.f.hole->controlState, States::IDLE);
    }
}

TEST(RukaController, RestartMidSwayGivesEveryoneTheirParentsAndLevelsTheHand) {
    HandFixture h;
    h.f.Frames(2);
    h.f.TapAt({11.0f, 0.1f, 0.0f});
    ASSERT_TRUE(h.f.RunUntilStopped());
    // Between the two readings of the test above, so the hand is tilted and everyone is still
    // attached.
    h.f.Frames(90);
    ASSERT_NE(h.ruka->handAngle(), 0.0f);
    h.f.hole->ResetLevel();
    // Unlike a sway that runs out, a reset levels the hand to exactly zero.
    EXPECT_FLOAT_EQ(h.ruka->handAngle(), 0.0f);
    EXPECT_FALSE(h.ruka->swaying());
    EXPECT_EQ(h.f.ball->transform()->parent(), nullptr);
    EXPECT_EQ(h.f.golfer->transform()->parent(), nullptr);
    EXPECT_EQ(h.flag->parent(), h.course);
    // Longer than the sway had left, so a step still pending would tilt the hand again.
    h.f.Frames(mechtest::FramesFor(3.0f));
    EXPECT_FLOAT_EQ(h.ruka->handAngle(), 0.0f);
}

TEST(RukaController, TriggersOnlyWithTheBallOnThePalmAndTheGolferOff) {
    HandFixture h;
    h.f.Frames(2);
    struct Case {
        float ballX;
        float golferX;
        bool triggered;
    };
    // The palm spans x 10.5 to 13.5. The first row has the ball on it and the golfer off, the
    // second puts the golfer on it at 11.0, and the third has the ball beyond it at 15.0.
    for (const Case& c : {Case{12.0f, -0.5f, true}, Case{12.0f, 11.0f, false}, Case{15.0f, -0.5f, false}}) {
        SCOPED_TRACE(c.ballX);
        h.f.ball->setPosition({c.ballX, 0.1f, 0.0f});
        h.f.golfer->transform()->SetPosition({c.golferX, 0.1f, 0.0f});
        // Asked directly after placing both, with no frame run, so the answer comes from these
        // positions.
        EXPECT_EQ(h.ruka->IsControlObjectTriggered(h.f.ballCollider), c.triggered);
    }
}

namespace {

// A cow rig of two clips: a one-second idle and a one-second tail hit whose
// hit comes half-way.
void WriteCowRig(const std::string& assets) {
    // An ofstream does not create missing directories, so without this the rig would not be
    // written.
    std::filesystem::create_directories(assets + "/rigs");
    // The stream is a temporary: it is destroyed at the end of this statement, which flushes and
    // closes the file before anything can load it.
    std::ofstream(assets + "/rigs/test_cow.json") << R"({
  "name": "test_cow",
  "bones": [{"name": "root"}, {"name": "tail", "parent": "root", "length": 0.5}],
  "clips": {
    "idle": {"duration": 1.0, "bones": {"tail": {"rotate": [{"time": 0.0, "angle": 0}, {"time": 1.0, "angle": 10}]}}},
    "tail_hit": {"duration": 1.0, "bones": {"tail": {"rotate": [{"time": 0.0, "angle": 0}, {"time": 1.0, "angle": 90}]}},
                 "events": [{"time": 0.5, "name": "hit", "string": "Hit_Krava_Rep"}]}
  }
})";
}

struct CowFixture {
    CowTail* cow = nullptr;
    platform::SkeletonAnimation* skeleton = nullptr;
    HoleFixture f{[this](HoleFixture& h) {
        // Comes first because the skeleton below refers to the rig by name and needs the file in
        // place.
        WriteCowRig(h.data.path + "/assets");
        platform::GameObject* go = platform::GameObject::Create("Cow");
        go->transform()->SetPosition({13.0f, 0.0f, 0.0f});
        skeleton = go->AddComponent<platform::SkeletonAnimation>();
        skeleton->rig = "test_cow";
        skeleton->animationName = "";
        cow = go->AddComponent<CowTail>();
        cow->skeletonAnimation = skeleton;
        cow->idleAnimationName = "idle";
        cow->tailHitAnimationName = "tail_hit";
        platform::GameObject* area = platform::GameObject::Create("TailArea");
        area->transform()->SetPosition(kRest);
        cow->tailHitArea = mechtest::TriggerBox(area, {1.0f, 0.6f});
        // The flick starts at y = 0.3, above the resting ball at 0.1, so the ball is moved here
        // before it flies.
        cow->startBallHitPosition = mechtest::Point("FlickStart", {12.0f, 0.3f, 0.0f});
    }};
};

}  // namespace

TEST(CowTail, TheBallFliesOnlyAtTheTailsHitWithoutAStroke) {
    CowFixture c;
    ASSERT_TRUE(c.skeleton->valid());
    c.f.Frames(2);
    c.f.TapAt(kRest);
    // Where the ball was struck from. The flick is not a stroke, so this remembered place must
    // survive it.
    const Vector3 struckAt = c.f.ball->GetLastPosition();
    ASSERT_TRUE(c.f.RunUntilStopped());
    ASSERT_TRUE(c.cow->waitingToHit());
    const int strokes = c.f.hole->numberOfStrikes;
    // The idle is sped up rather than cut, so the tail hit follows on from the end of its clip.
    EXPECT_EQ(c.skeleton->state().GetCurrent(0)->timeScale, CowTail::hurryTimeScale);
    // The hurried idle ends within a quarter second; the hit is half-way through a clip at speed 3.
    int frames = 0;
    // Counts the frames until the ball flies, with 60 as a cap against waiting forever. Until then
    // it must lie at rest or already be at the flick's start, x = 12.
    while (!c.f.ball->isMoving() && frames < 60) {
        EXPECT_TRUE(c.f.Near(c.f.BallPosition(), kRest) || c.f.BallPosition().x == 12.0f);
        c.f.Frames(1);
        ++frames;
    }
    ASSERT_TRUE(c.f.ball->isMoving());
    EXPECT_GE(frames, 10);  // not before the hit (a sixth of a second of the hit clip alone)
    EXPECT_FALSE(c.cow->waitingToHit());
    EXPECT_EQ(c.skeleton->state().GetCurrent(0)->animationName(), "tail_hit");
    // The hit also ends the hurry: the rest of the clip plays at normal speed.
    EXPECT_FLOAT_EQ(c.skeleton->state().GetCurrent(0)->timeScale, 1.0f);
    EXPECT_EQ(c.f.hole->controlState, States::BALLMOOVING);
    EXPECT_TRUE(c.f.Near(c.f.ball->GetLastPosition(), struckAt));
    // A few frames of physics, so that the push shows up as velocity.
    c.f.Frames(3);
    EXPECT_GT(c.f.ball->GetVelocity().x, 0.0f);  // pushed along (1, 1)
    EXPECT_GT(c.f.ball->GetVelocity().y, 0.0f);
    EXPECT_EQ(c.f.hole->numberOfStrikes, strokes);
    EXPECT_TRUE(c.f.Near(c.f.ball->GetLastPosition(), struckAt));
}

TEST(CowTail, RestartDuringTheFlickDropsThePendingHit) {
    CowFixture c;
    c.f.Frames(2);
    c.f.TapAt(kRest);
    ASSERT_TRUE(c.f.RunUntilStopped());
    ASSERT_TRUE(c.cow->waitingToHit());
    c.f.hole->ResetLevel();
    EXPECT_FALSE(c.cow->waitingToHit());
    // The reset changes the clip and its speed at once, before another frame runs.
    EXPECT_EQ(c.skeleton->state().GetCurrent(0)->animationName(), "idle");
    EXPECT_FLOAT_EQ(c.skeleton->state().GetCurrent(0)->timeScale, 1.0f);
    // Longer than both one-second clips together at normal speed, so a hit still pending would
    // have come by now.
    c.f.Frames(mechtest::FramesFor(2.5f));
    EXPECT_FALSE(c.f.ball->isMoving());
    EXPECT_EQ(c.skeleton->state().GetCurrent(0)->animationName(), "idle");
}

namespace {

// The radio plays the build's bank on the silent backend so reception changes can be seen.
struct ScriptedRadioStage {
    // Headless mode and the sound directory are set before the audio system is installed, and the
    // Radio is created after it. The Radio is needed because the tests read Radio::instance.
    static void Build(HoleFixture& h) {
        platform::Application::SetHeadless(true);
        platform::Application::SetSoundDir(audiotest::SoundDir());
        platform::AudioSystem::Install(h.engine);
        platform::GameObject* r = platform::GameObject::Create("Radio");
        r->AddComponent<Radio>();
    }
};

// A tunnel from x = 9 (its trigger) with the train roof over the rest point,
// the exit at x = 16 and the far platform's flag and corners.
struct MetroFixture {
    MetroSwitch* metro = nullptr;
    platform::AudioReverbZone* reverb = nullptr;
    platform::BoxCollider2D* safe1 = nullptr;
    platform::Transform* flag = nullptr;
    platform::Transform* topRight = nullptr;
    platform::Transform* bottomLeft = nullptr;
    // Count the calls to the two boy hooks set below, so the tests can tell his crouch from his
    // run. Like the pointers, they must stand ahead of `f`.
    int crouches = 0;
    int runs = 0;
    HoleFixture f{[this](HoleFixture& h) {
        ScriptedRadioStage::Build(h);
        platform::GameObject* go = platform::GameObject::Create("Metro");
        go->transform()->SetPosition({9.5f, 0.5f, 0.0f});
        mechtest::TriggerBox(go, {1.0f, 1.0f});
        metro = go->AddComponent<MetroSwitch>();
        platform::GameObject* roof = platform::GameObject::Create("Roof");
        roof->transform()->SetPosition(kRest);
        // Covers x 11.5 to 12.5 around kRest, clear of the entrance trigger, which ends at x = 10.
        // Entering the tunnel and lying on the roof are thus separate events.
        metro->trainRoof = mechtest::TriggerBox(roof, {1.0f, 0.6f});
        platform::GameObject* zone = platform::GameObject::Create("Tunnel");
        reverb = zone->AddComponent<platform::AudioReverbZone>();
        metro->reverbZone = reverb;
        platform::GameObject* s1 = platform::GameObject::Create("Safe1");
        s1->transform()->SetPosition({30.0f, 5.0f, 0.0f});
        safe1 = ScriptedSolidBox(s1, {1.0f, 1.0f});
        metro->safeCollider1 = safe1;
        flag = mechtest::Point("Flag", {8.0f, 0.0f, 0.0f});
        topRight = mechtest::Point("TopRight", {20.0f, 10.0f, 0.0f});
        bottomLeft = mechtest::Point("BottomLeft", {-2.0f, -2.0f, 0.0f});
        metro->flag = flag;
        metro->topRight = topRight;
        metro->bottomLeft = bottomLeft;
        metro->secondFlagPosition = mechtest::Point("Flag2", {40.0f, 0.0f, 0.0f});
        metro->secondTopRight = mechtest::Point("TopRight2", {50.0f, 10.0f, 0.0f});
        metro->secondBottomLeft = mechtest::Point("BottomLeft2", {9.0f, -2.0f, 0.0f});
        metro->bestCameraTransform = mechtest::Point("View", {14.0f, 2.0f, 0.0f});
        metro->exitPosition = mechtest::Point("Exit", {16.0f, 0.0f, 0.0f});
        // Reports the crouch as finished at once, so the time until the run is the mechanism's own
        // delay and not an animation's.
        metro->boyStandToCrouch = [this](MetroSwitch::Callback done) {
            ++crouches;
            done();
        };
        metro->boyRunAway = [this] { ++runs; };
    }};
    // Sets the moving ball down in the middle of the entrance trigger, then gives physics three
    // frames to notice the overlap.
    void EnterTunnel() {
        f.ball->ContinueMotionFrom({9.5f, 0.5f, 0.0f});
        f.Frames(3);
    }
};

}  // namespace

TEST(MetroSwitch, BallOnTheRoofSwitchesOnceAndTheBoyRunsOff) {
    MetroFixture m;
    m.f.Frames(2);
    EXPECT_FALSE(m.metro->reverbOn());
    m.EnterTunnel();
    EXPECT_TRUE(m.metro->reverbOn());
    EXPECT_TRUE(Radio::instance->ConnectionLost());
    // The lower left corner moves on entering the tunnel, ahead of the flag and the upper right
    // corner, which change when the ball stops on the roof.
    EXPECT_FLOAT_EQ(m.bottomLeft->position().x, 9.0f);
    m.f.TapAt(kRest);
    ASSERT_TRUE(m.f.RunUntilStopped());
    EXPECT_TRUE(m.metro->switched());
    EXPECT_FLOAT_EQ(m.flag->position().x, 40.0f);
    EXPECT_FLOAT_EQ(m.topRight->position().x, 50.0f);
    EXPECT_FALSE(m.safe1->enabled());
    EXPECT_EQ(m.f.hole->numberOfStrikes, 1);
    // The ball still lies on the roof, but a switched metro no longer accepts it, so the switch
    // cannot happen twice.
    EXPECT_FALSE(m.metro->IsControlObjectTriggered(m.f.ballCollider));
    m.f.Frames(mechtest::FramesFor(2.0f));
    EXPECT_EQ(m.crouches, 1);
    EXPECT_EQ(m.runs, 0);
    // The crouch came within the first two seconds and the run follows within another 2.75, so the
    // two steps are seen apart.
    m.f.Frames(mechtest::FramesFor(2.75f));
    EXPECT_EQ(m.runs, 1);
    // The golfer walking out past the exit gets his radio back.
    m.f.golfer->transform()->SetPosition({16.5f, 0.1f, 0.0f});
    m.f.Frames(2);
    EXPECT_FALSE(m.metro->reverbOn());
    EXPECT_FALSE(Radio::instance->ConnectionLost());
}

TEST(MetroSwitch, RestartInsideTheTunnelPutsEverythingBackAndSwitchesAgain) {
    MetroFixture m;
    m.f.Frames(2);
    m.EnterTunnel();
    m.f.TapAt(kRest);
    ASSERT_TRUE(m.f.RunUntilStopped());
    m.f.Frames(mechtest::FramesFor(2.0f));  // the boy is down, his run still pending
    ASSERT_EQ(m.crouches, 1);
    m.f.hole->ResetLevel();
    EXPECT_FALSE(m.metro->switched());
    EXPECT_FLOAT_EQ(m.flag->position().x, 8.0f);
    EXPECT_FLOAT_EQ(m.topRight->position().x, 20.0f);
    // The corner moved by the tunnel entrance is restored too, not just what the switch changed.
    EXPECT_FLOAT_EQ(m.bottomLeft->position().x, -2.0f);
    EXPECT_TRUE(m.safe1->enabled());
    EXPECT_FALSE(m.metro->reverbOn());
    EXPECT_FALSE(Radio::instance->ConnectionLost());
    // More than the 2.75 seconds that let the boy run in the test above.
    m.f.Frames(mechtest::FramesFor(3.0f));
    EXPECT_EQ(m.runs, 0);  // the restart cancelled it

    // The whole sequence again, to show that the reset also rearmed the switch and the tunnel
    // entrance.
    m.EnterTunnel();
    m.f.TapAt(kRest);
    ASSERT_TRUE(m.f.RunUntilStopped());
    EXPECT_TRUE(m.metro->switched());
    EXPECT_FLOAT_EQ(m.flag->position().x, 40.0f);
}

namespace {

// A ruin whose divider stands at x = 6 and whose cellar lies below y = -1.
struct RuinFixture {
    // Filled by the callback while `f` is constructed, so these have to stay ahead of it.
    RuinController* ruin = nullptr;
    platform::GameObject* cover = nullptr;
    platform::GameObject* flare = nullptr;
    platform::Transform* corner = nullptr;
    platform::AudioReverbZone* reverb = nullptr;
    HoleFixture f{[this](HoleFixture& h) {
        ScriptedRadioStage::Build(h);
        platform::GameObject* go = platform::GameObject::Create("Ruin");
        ruin = go->AddComponent<RuinController>();
        ruin->dividerLine = mechtest::Point("Divider", {6.0f, 0.0f, 0.0f});
        ruin->reverbZoneDividerLine = mechtest::Point("Cellar", {0.0f, -1.0f, 0.0f});
        corner = mechtest::Point("Corner", {20.0f, 10.0f, 0.0f});
        ruin->uperRightCorner = corner;
        cover = platform::GameObject::Create("Cover");
        flare = platform::GameObject::Create("Flare");
        ruin->blackCover = cover;
        ruin->flare = flare;
        platform::GameObject* zone = platform::GameObject::Create("Echo");
        reverb = zone->AddComponent<platform::AudioReverbZone>();
        // The echo zone starts switched off, so it is the golfer's depth that turns it on.
        reverb->SetEnabled(false);
        ruin->reverbZone = reverb;
    }};
};

}  // namespace

TEST(RuinController, TriggersWithGolferAndBallOnOppositeSides) {
    RuinFixture r;
    r.f.Frames(2);
    struct Case {
        float golferX;
        float ballX;
        bool triggered;
    };
    // The divider is at x = 6. The first two rows have golfer and ball on opposite sides, the next
    // two on the same side. In the last two, one of them stands exactly on the line, which does
    // not count as being across.
    const Case cases[] = {{2.0f, 12.0f, true}, {12.0f, 2.0f, true}, {2.0f, 4.0f, false},
                          {12.0f, 10.0f, false}, {6.0f, 12.0f, false}, {2.0f, 6.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.golferX << " " << c.ballX);
        r.f.golfer->transform()->SetPosition({c.golferX, 0.1f, 0.0f});
        r.f.ball->setPosition({c.ballX, 0.1f, 0.0f});
        EXPECT_EQ(r.ruin->IsControlObjectTriggered(r.f.ballCollider), c.triggered);
    }
}

TEST(RuinController, PassageLightsTheWayAndTheEchoFollowsTheGolfersDepth) {
    RuinFixture r;
    // Keeps the golfer on his way, so the passage stays open until the test calls his arrival.
    r.f.golfer->holdMoves = true;
    r.f.Frames(2);
    EXPECT_FALSE(r.flare->activeSelf());
    r.f.TapAt(kRest);
    ASSERT_TRUE(r.f.RunUntilStopped());
    EXPECT_TRUE(r.ruin->cornerRaised());
    // The camera's upper corner goes up by 100, from 10 to 110, as soon as the ball has stopped.
    EXPECT_FLOAT_EQ(r.corner->position().y, 110.0f);
    r.f.Frames(mechtest::FramesFor(2.0f));
    // The camera is fixed later than the corner is raised, hence the wait. From then on the cover
    // is hidden and the flare lit.
    ASSERT_TRUE(r.ruin->fixedCamera());
    EXPECT_FALSE(r.cover->activeSelf());
    EXPECT_TRUE(r.flare->activeSelf());
    ASSERT_EQ(r.f.golfer->heldArrivals.size(), 1u);

    // Down into the cellar and up again, then down to stay.
    struct Step {
        float y;
        bool reverb;
        bool connectionLost;
    };
    // The cellar line is at y = -1, so -2.0 is below it and 0.1 above. Echo and radio must switch
    // together, both ways and more than once.
    for (const Step& s : {Step{-2.0f, true, true}, Step{0.1f, false, false}, Step{-2.0f, true, true}}) {
        SCOPED_TRACE(s.y);
        r.f.golfer->transform()->SetPosition({8.0f, s.y, 0.0f});
        r.f.Frames(2);
        EXPECT_EQ(r.ruin->reverbOn(), s.reverb);
        EXPECT_EQ(Radio::instance->ConnectionLost(), s.connectionLost);
    }
    // The arrival ends the passage: the camera is freed, the cover returns, the flare goes out,
    // the corner drops to 10 and the stroke is counted.
    r.f.golfer->heldArrivals[0]();
    EXPECT_FALSE(r.ruin->fixedCamera());
    EXPECT_TRUE(r.cover->activeSelf());
    EXPECT_FALSE(r.flare->activeSelf());
    EXPECT_FLOAT_EQ(r.corner->position().y, 10.0f);
    EXPECT_EQ(r.f.hole->controlState, States::IDLE);
    EXPECT_EQ(r.f.hole->numberOfStrikes, 1);

    // The passage ended in the cellar: a restart gives the radio back.
    ASSERT_TRUE(r.ruin->reverbOn());
    r.f.hole->ResetLevel();
    EXPECT_FALSE(r.ruin->reverbOn());
    EXPECT_FALSE(Radio::instance->ConnectionLost());
    EXPECT_TRUE(r.cover->activeSelf());
    EXPECT_FLOAT_EQ(r.corner->position().y, 10.0f);
}

TEST(RuinController, RestartMidPassageFreesTheCameraAndLowersTheCorner) {
    RuinFixture r;
    r.f.golfer->holdMoves = true;
    r.f.Frames(2);
    r.f.TapAt(kRest);
    ASSERT_TRUE(r.f.RunUntilStopped());
    r.f.Frames(mechtest::FramesFor(2.0f));
    ASSERT_TRUE(r.ruin->fixedCamera());
    // Has to undo by itself what the arrival would have undone, since the golfer never got there.
    r.f.hole->ResetLevel();
    EXPECT_FALSE(r.ruin->fixedCamera());
    EXPECT_TRUE(r.cover->activeSelf());
    EXPECT_FALSE(r.flare->activeSelf());
    EXPECT_FLOAT_EQ(r.corner->position().y, 10.0f);
    // Read after the reset, so the check at the end shows that the late arrival did not move the
    // restarted hole on.
    const States state = r.f.hole->controlState;
    r.f.golfer->heldArrivals[0]();  // the old walk's arrival ends nothing
    EXPECT_FLOAT_EQ(r.corner->position().y, 10.0f);
    EXPECT_EQ(r.f.hole->controlState, state);
}
