// The creatures' testbed played headless: the octopus's sucker, the mouth
// monster and the cow, each catching (or missing) a real ball of a real hole.
#include <gtest/gtest.h>

#include "HazardScene.h"
#include "hazards/HobotnicaController.h"
#include "hazards/KravaController.h"
#include "hazards/KravaHazard.h"
#include "hazards/UrsulaController.h"
#include "platform/engine/Reportable.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "support/LogCapture.h"

using namespace hazards_test;
using platform::Vector2;
using platform::Vector3;
using Octo = HobotnicaController::State;
using Mouth = UrsulaController::UrsulaState;
using States = SceneController::ControllerStates;

namespace {

constexpr const char* kScene = "testbeds/TestCreatures";
// The hole would log this if a creature reported its end twice for one catch.
constexpr const char* kSecondReset = "STATE WAS NOT PAUSEDMOOVING";

// Adds a clock to the shared scene, counted from the end of loading, so a test can name moments of
// the octopus's cycle in seconds.
struct CreatureScene : HazardScene {
    float start = 0.0f;
    bool Load() {
        if (!HazardScene::Load(kScene))
            return false;
        // The base Load has already played two frames, so the clock starts after them and not at
        // the first frame of the scene.
        start = platform::Time::time();
        return true;
    }
    float Elapsed() const { return platform::Time::time() - start; }
    // Plays whole frames until the time is reached, so it ends up to one frame (1/60 s) late. A
    // time already past plays nothing, so a test must ask for its times in rising order.
    void RunTo(float seconds) {
        while (Elapsed() < seconds) Frames(1);
    }
    // Reads the ball component's own enabled flag, which goes off when the ball is hidden and on
    // again when it is shown.
    bool BallShown() const { return ball->enabled(); }
    platform::Collider2D* BallCollider() const { return ball->gameObject()->GetComponent<platform::CircleCollider2D>(); }
};

}  // namespace

// Samples one cycle and the start of the next. At 2.5 s the sucker is on its way up and still
// counts as resting; at 7.5 s it is on its way down and still hunts. So the state changes when a
// move ends, not when it begins.
TEST(Octopus, HuntsFromTheEndOfEachRaiseToTheEndOfTheNextLowering) {
    CreatureScene scene;
    ASSERT_TRUE(scene.Load());
    auto* octopus = scene.Named<HobotnicaController>("Sucker");
    ASSERT_TRUE(octopus);
    struct Case {
        float at;
        Octo state;
    } cases[] = {{1.0f, Octo::Resting}, {2.5f, Octo::Resting}, {3.0f, Octo::Hunting},
                 {7.5f, Octo::Hunting}, {8.0f, Octo::Resting}, {13.0f, Octo::Hunting}};
    // One scene runs through all the cases, so their times have to stay in ascending order.
    for (const Case& c : cases) {
        scene.RunTo(c.at);
        EXPECT_EQ(octopus->state(), c.state) << "at " << c.at << " s";
    }
    // The raise ends exactly on its marker.
    auto* hunt = scene.Named<platform::Transform>("Hunt");
    ASSERT_TRUE(hunt);
    // The last case left the clock at 13 s, in the second hunt, so this also shows that a repeated
    // raise does not drift from the marker.
    EXPECT_TRUE(Near(octopus->headControl3->position(), hunt->position(), 1e-4f));
}

TEST(Octopus, IgnoresABallWhileRestingAndEatsOneWhileHunting) {
    CreatureScene scene;
    ASSERT_TRUE(scene.Load());
    auto* octopus = scene.Named<HobotnicaController>("Sucker");
    ASSERT_TRUE(octopus);
    // One second in, the sucker rests: a ball reaching it is ignored.
    scene.RunTo(1.0f);
    // The stroke puts the hole into BALLMOOVING first, so the ball is in play when it touches the
    // resting sucker.
    scene.StrikeFrom({2.0f, 1.0f, 0.0f}, {1.0f, 2.0f});
    // The trigger is called by hand, so the result does not hang on the ball's flight meeting the
    // sucker at this very moment.
    octopus->OnTriggerEnter2D(*scene.BallCollider());
    EXPECT_EQ(octopus->state(), Octo::Resting);
    // A catch would have taken the hole out of BALLMOOVING, so this shows that the hole was not
    // told of one either.
    EXPECT_EQ(scene.hole->controlState, States::BALLMOOVING);
    // The first stroke has to be over before the second begins. The second more of frames lets
    // what follows the stop play out, still ahead of the hunt that the next part needs.
    scene.RunUntilStopped();
    scene.Frames(60);

    // Up and hunting: a ball flown into the sucker is drawn into the mouth,
    // hidden, and comes back where it was struck, once, for one stroke.
    scene.RunTo(4.0f);
    ASSERT_EQ(octopus->state(), Octo::Hunting);
    testsupport::LogCapture errors;
    // The ignored ball has already cost a stroke, so the count is taken here and only the
    // difference is checked at the end.
    const int strokes = scene.hole->numberOfStrikes;
    const Vector3 up = octopus->headControl3->position();
    // The start is 1.2 units left of the raised sucker. At 10 units a second the ball needs about
    // 0.12 s, some seven frames, well inside the 60 allowed below.
    const Vector3 struckAt{up.x - 1.2f, up.y + 0.15f, 0.0f};
    scene.StrikeFrom(struckAt, {10.0f, 0.5f});
    int frames = 0;
    while (octopus->state() != Octo::Eating && frames++ < 60) scene.Frames(1);
    ASSERT_EQ(octopus->state(), Octo::Eating);
    bool hidden = false;
    // The frame counter carries on from the loop above, so flight and swallow share one limit of
    // 200 frames and a stuck octopus fails the test instead of hanging it.
    while (octopus->state() == Octo::Eating && frames++ < 200) {
        scene.Frames(1);
        // The ball is hidden for only part of the meal, so each frame is looked at and a single
        // hidden one is remembered.
        hidden = hidden || !scene.BallShown();
    }
    EXPECT_TRUE(hidden);
    EXPECT_EQ(octopus->state(), Octo::Resting);
    scene.Frames(30);
    EXPECT_TRUE(scene.BallShown());
    EXPECT_TRUE(Near(scene.BallPosition(), struckAt));
    // One more than before: the catch costs the stroke that was played and no penalty on top.
    EXPECT_EQ(scene.hole->numberOfStrikes, strokes + 1);
    EXPECT_EQ(scene.hole->controlState, States::IDLE);
    EXPECT_FALSE(errors.Contains(kSecondReset));
}

// The catch comes while the lowering is still moving the sucker. If that move ran on, its end at
// 7.8 s would set the state to Resting in the middle of the swallow.
TEST(Octopus, ACatchDuringTheLoweringIsNotCutShortByTheLowering) {
    CreatureScene scene;
    ASSERT_TRUE(scene.Load());
    auto* octopus = scene.Named<HobotnicaController>("Sucker");
    auto* hunt = scene.Named<platform::Transform>("Hunt");
    ASSERT_TRUE(octopus && hunt);
    scene.RunTo(7.2f);  // the lowering began at 7 s and runs to 7.8 s
    ASSERT_EQ(octopus->state(), Octo::Hunting);
    // Proves that the sucker has really left the hunting height, since the state alone still reads
    // Hunting during the lowering.
    ASSERT_LT(octopus->headControl3->position().y, hunt->position().y - 0.1f);
    testsupport::LogCapture errors;
    scene.StrikeFrom({2.0f, 1.0f, 0.0f}, {1.0f, 2.0f});
    octopus->OnTriggerEnter2D(*scene.BallCollider());  // the ball reaches the sucker
    ASSERT_EQ(octopus->state(), Octo::Eating);
    // The swallow takes 0.2 + 0.3 + 0.8 s; the lowering would have ended at 7.8 s.
    while (scene.Elapsed() < 8.4f) {
        // The swallow starts at about 7.2 s and lasts 1.3 s, so it ends near 8.5 s. Checking every
        // frame up to 8.4 s covers the 7.8 s mark and stops just short of the proper end.
        scene.Frames(1);
        ASSERT_EQ(octopus->state(), Octo::Eating) << "at " << scene.Elapsed() << " s";
    }
    scene.RunTo(9.0f);
    EXPECT_EQ(octopus->state(), Octo::Resting);
    EXPECT_EQ(scene.hole->numberOfStrikes, 1);
    EXPECT_TRUE(scene.BallShown());
    EXPECT_FALSE(errors.Contains(kSecondReset));
}

// The range is open at both ends: exactly 8 units to the left is too far, 7.99 is near enough, and
// a ball level with the monster or to its right is ignored.
TEST(MouthMonster, ReactsOnlyToShotsFromWithinEightUnitsToItsLeft) {
    struct Case {
        float offset;  // ball x minus the monster's x when struck
        Mouth expected;
    } cases[] = {{-8.0f, Mouth::IDLE}, {-7.99f, Mouth::START_EAT}, {-3.0f, Mouth::START_EAT}, {0.0f, Mouth::IDLE},
                 {2.0f, Mouth::IDLE}};
    for (const Case& c : cases) {
        // Each case loads its own scene, because a monster that has begun to eat would carry that
        // state into the next case.
        CreatureScene scene;
        ASSERT_TRUE(scene.Load());
        auto* monster = scene.Named<UrsulaController>("Monster");
        ASSERT_TRUE(monster);
        const float x = monster->transform()->position().x;
        // The ball is only placed, not struck, so its position when BallShot is called is all that
        // differs between the cases.
        scene.ball->setPosition({x + c.offset, 3.0f, 0.0f});
        monster->BallShot();
        EXPECT_EQ(monster->currentState(), c.expected) << c.offset;
        // eating() has to agree with the state: false in IDLE and true once the eating has
        // started.
        EXPECT_EQ(monster->eating(), c.expected != Mouth::IDLE) << c.offset;
    }
}

TEST(MouthMonster, OpensGrowsItsMouthAndSnapsShutWhenTheBallHasPassed) {
    CreatureScene scene;
    ASSERT_TRUE(scene.Load());
    auto* monster = scene.Named<UrsulaController>("Monster");
    ASSERT_TRUE(monster);
    auto* box = monster->eatenTriggerCollider.get();
    ASSERT_TRUE(box);
    // Taken before the shot, while the mouth has not yet grown, to serve as the lower limit for
    // the sizes seen later.
    const Vector2 closedSize = box->size();
    const float x = monster->transform()->position().x;
    // Struck high from 3 units left: it passes over the monster, well above its mouth.
    scene.StrikeFrom({x - 3.0f, 4.0f, 0.0f}, {6.0f, 2.0f});
    monster->BallShot();
    ASSERT_EQ(monster->currentState(), Mouth::START_EAT);
    EXPECT_FALSE(box->enabled());

    // Holds the states in the order they appear, starting with the one BallShot set. A state is
    // added only when it differs from the last, so a long state shows up once.
    std::vector<Mouth> seen{monster->currentState()};
    float widest = 0.0f;
    // At most 4 s of play. The frame that ends the meal is still recorded before the condition is
    // tested again, which is how the closing IDLE gets into the list.
    for (int i = 0; i < 240 && monster->eating(); ++i) {
        scene.Frames(1);
        if (monster->currentState() != seen.back())
            seen.push_back(monster->currentState());
        const Mouth s = monster->currentState();
        if (s == Mouth::OPENING || s == Mouth::OPEN) {
            // The collider may be live only in OPENING and OPEN; it is off in START_EAT before
            // them and in CLOSING after them.
            EXPECT_TRUE(box->enabled());
            widest = std::max(widest, box->size().x);
            // The box never outgrows its open size nor shrinks below its closed one.
            EXPECT_LE(box->size().x, monster->endSize.x + 1e-4f);
            EXPECT_GE(box->size().x, closedSize.x - 1e-4f);
        }
        if (s == Mouth::CLOSING) {
            EXPECT_FALSE(box->enabled());
        }
    }
    const std::vector<Mouth> expected{Mouth::START_EAT, Mouth::OPENING, Mouth::OPEN, Mouth::CLOSING, Mouth::IDLE};
    EXPECT_EQ(seen, expected);
    // The two limits in the loop would also hold for a box that never changed size, so this
    // demands real growth of more than 0.3.
    EXPECT_GT(widest, closedSize.x + 0.3f);
    EXPECT_FALSE(box->enabled());
    // It closed for the passing ball, not for a catch.
    EXPECT_EQ(scene.hole->controlState, States::BALLMOOVING);
    EXPECT_TRUE(scene.BallShown());
}

TEST(MouthMonster, GulpsABallThatFliesIntoTheOpenMouth) {
    CreatureScene scene;
    ASSERT_TRUE(scene.Load());
    auto* monster = scene.Named<UrsulaController>("Monster");
    auto* throat = scene.Named<platform::Transform>("Throat");
    ASSERT_TRUE(monster && throat);
    testsupport::LogCapture errors;
    const float x = monster->transform()->position().x;
    // Four units to the left is within the monster's reach. At 4 units a second across, the ball
    // takes about a second to arrive, which gives the mouth time to open.
    const Vector3 struckAt{x - 4.0f, 0.09f, 0.0f};
    scene.StrikeFrom(struckAt, {4.0f, 3.3f});
    monster->BallShot();
    bool hidden = false;
    bool closedOnBall = false;
    // The loop ends once the hole has first paused for the catch and then gone back to IDLE.
    // Waiting for both keeps it from leaving before the gulp; 400 frames bound the wait.
    for (int i = 0; i < 400 && !(closedOnBall && scene.hole->controlState == States::IDLE); ++i) {
        scene.Frames(1);
        hidden = hidden || !scene.BallShown();
        // PAUSEDMOOVING is the hole holding the ball for the hazard. It is gone again by the end,
        // so it has to be noted as it passes.
        closedOnBall = closedOnBall || scene.hole->controlState == States::PAUSEDMOOVING;
    }
    EXPECT_TRUE(closedOnBall);
    EXPECT_TRUE(hidden);
    scene.Frames(5);
    EXPECT_EQ(monster->currentState(), Mouth::IDLE);
    EXPECT_TRUE(scene.BallShown());
    EXPECT_TRUE(Near(scene.BallPosition(), struckAt));
    EXPECT_EQ(scene.hole->controlState, States::IDLE);
    EXPECT_FALSE(errors.Contains(kSecondReset));
}

// The clip runs out while the mouth is still open, so the usual closing step never comes. The end
// of the clip alone must bring back IDLE and switch the collider off.
TEST(MouthMonster, AnEatClipShorterThanTheOpenMouthLeavesNoLiveMouthBehind) {
    CreatureScene scene;
    ASSERT_TRUE(scene.Load());
    auto* monster = scene.Named<UrsulaController>("Monster");
    ASSERT_TRUE(monster);
    monster->eatingAnimationName = "snap";  // 0.6 s: never reaches the open mouth's 0.8
    const float x = monster->transform()->position().x;
    scene.ball->setPosition({x - 3.0f, 3.0f, 0.0f});
    monster->BallShot();
    // Two seconds at most, more than three times the length of the 0.6 s clip.
    for (int i = 0; i < 120 && monster->eating(); ++i) scene.Frames(1);
    EXPECT_FALSE(monster->eating());
    EXPECT_EQ(monster->currentState(), Mouth::IDLE);
    EXPECT_FALSE(monster->eatenTriggerCollider->enabled());
    // Asked to eat with nothing eating, it finishes at once instead of holding the ball.
    int finished = 0;
    // Only the second callback, the one for the finish, is of interest here; the first is left
    // empty.
    monster->SetCallbacks(nullptr, [&finished] { ++finished; });
    monster->ExecuteHazard();
    // Exactly one call: none would leave the ball held, and two would report the same catch twice.
    EXPECT_EQ(finished, 1);
}

TEST(Cow, EatsOnlyABallWhoseCentreRestsInFrontOfHerMuzzle) {
    CreatureScene scene;
    ASSERT_TRUE(scene.Load());
    auto* cow = scene.Named<KravaHazard>("Cow");
    ASSERT_TRUE(cow && cow->eatBallArea);
    const auto area = cow->eatBallArea->bounds();
    // Every case uses the middle height of the area, so only the horizontal position decides.
    const float y = (area.min.y + area.max.y) * 0.5f;
    struct Case {
        const char* what;
        Vector2 at;
        bool eaten;
    } cases[] = {
        {"centre inside", {area.min.x + 0.02f, y}, true},
        {"only the outline overlaps", {area.min.x - 0.05f, y}, false},
        {"beyond the far edge by less than a radius", {area.max.x + 0.05f, y}, false},
    };
    // No collider is passed, so the answer has to come from the ball's centre point alone. That is
    // why an overlapping outline does not count.
    for (const Case& c : cases) EXPECT_EQ(cow->IsHazardTriggered(nullptr, c.at), c.eaten) << c.what;
}

TEST(Cow, EveryBallLeftInFrontOfHerIsEatenAndGivenBack) {
    CreatureScene scene;
    ASSERT_TRUE(scene.Load());
    auto* cow = scene.Named<KravaHazard>("Cow");
    ASSERT_TRUE(cow && cow->eatBallArea);
    const auto area = cow->eatBallArea->bounds();
    // Struck with no velocity in the middle of the area, the ball comes to rest right there, in
    // front of the cow.
    const Vector3 struckAt{(area.min.x + area.max.x) * 0.5f, 0.081f, 0.0f};
    testsupport::LogCapture errors;
    // The second round shows that the cow is ready again after a meal and that the hole takes
    // another stroke.
    for (int eat = 1; eat <= 2; ++eat) {
        scene.StrikeFrom(struckAt);
        ASSERT_TRUE(scene.RunUntilStopped()) << eat;
        EXPECT_TRUE(cow->isEating()) << eat;
        EXPECT_EQ(HazardScene::Clip(cow->skeletonAnimation.get()), "eat") << eat;
        bool hidden = false;
        for (int i = 0; i < 180 && cow->isEating(); ++i) {
            scene.Frames(1);
            hidden = hidden || !scene.BallShown();
        }
        EXPECT_TRUE(hidden) << eat;
        EXPECT_FALSE(cow->isEating()) << eat;
        scene.Frames(2);
        EXPECT_TRUE(scene.BallShown()) << eat;
        // Each round adds one stroke, so the count equals the round number: 1, then 2.
        EXPECT_EQ(scene.hole->numberOfStrikes, eat);
        EXPECT_EQ(scene.hole->controlState, States::IDLE) << eat;
    }
    // Stricter than the other tests: nothing may be logged at all. The message is built only when
    // the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
}

// The ball is normally taken at the "Njam" event in the clip. Without that event the end of the
// clip has to finish the hazard, or the hole would wait forever.
TEST(Cow, AnEatClipWithoutTheBiteStillGivesTheBallBack) {
    CreatureScene scene;
    ASSERT_TRUE(scene.Load());
    auto* cow = scene.Named<KravaHazard>("Cow");
    ASSERT_TRUE(cow);
    cow->eatBallAnimationName = "tail_hit";  // no "Njam" in it
    testsupport::LogCapture errors;
    int finished = 0;
    cow->SetCallbacks([&finished] { ++finished; });
    // The hazard is run directly, with no golfer and no stroke, so the counter above stands in for
    // the hole's own callback.
    cow->ExecuteHazard(nullptr, scene.ball);
    for (int i = 0; i < 200 && cow->isEating(); ++i) scene.Frames(1);
    EXPECT_FALSE(cow->isEating());
    EXPECT_EQ(finished, 1);
    // The missing event is also logged by name, so a wrong clip in a scene can be found.
    EXPECT_TRUE(errors.Contains("\"Njam\""));
    EXPECT_TRUE(scene.BallShown());
}

TEST(Cow, TheGrazingCowOnlyGrazes) {
    CreatureScene scene;
    ASSERT_TRUE(scene.Load());
    auto* cow = scene.Named<KravaController>("IdleCow");
    ASSERT_TRUE(cow);
    // Five seconds of play; the clip is checked once, at the end.
    scene.Frames(300);
    EXPECT_EQ(HazardScene::Clip(cow->skeletonAnimation.get()), "idle");
}

TEST(Creatures, EachReportsItsStatePositionAndActiveFlagUnderItsName) {
    CreatureScene scene;
    ASSERT_TRUE(scene.Load());
    // At 3 s the octopus has finished its raise, which is why Sucker is expected to be Hunting
    // while the others are idle.
    scene.RunTo(3.0f);
    nlohmann::json state;
    // Reportable is an interface beside the component classes, so all components are walked,
    // inactive ones too, and each is asked by cast whether it reports.
    for (auto* r : platform::FindObjectsOfType<platform::Component>(true))
        if (auto* reportable = dynamic_cast<platform::Reportable*>(r))
            reportable->Report(state);
    struct Case {
        const char* name;
        const char* state;
    } cases[] = {{"Sucker", "Hunting"}, {"Monster", "IDLE"}, {"Cow", "idle"}, {"IdleCow", "idle"}};
    for (const Case& c : cases) {
        // Checked before the lookup, because indexing a JSON object with a missing key would
        // quietly add an empty entry.
        ASSERT_TRUE(state["creatures"].contains(c.name)) << c.name;
        const auto& entry = state["creatures"][c.name];
        EXPECT_EQ(entry["state"], c.state) << c.name;
        EXPECT_EQ(entry["position"].size(), 2u) << c.name;
        EXPECT_EQ(entry["active"], true) << c.name;
    }
}
