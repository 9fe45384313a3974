// The ambient testbed played headless with a seeded random source: seagulls
// that sit or stroll, fly off from the golfer or the ball, leave the level and
// sit down again when the hole is reset; the rabbit and the giraffe.
#include <gtest/gtest.h>

#include <cmath>

#include "hazards/HazardScene.h"
#include "mechanisms/RabbitController.h"
#include "mechanisms/SeagullController.h"
#include "mechanisms/ZirafaController.h"
#include "platform/physics/CircleCollider2D.h"
#include "support/LogCapture.h"

using hazards_test::HazardScene;
using platform::Vector2;
using platform::Vector3;
using Gull = SeagullController::States;

namespace {

struct GullScene : HazardScene {
    bool Load() { return HazardScene::Load("testbeds/TestAmbient"); }
    SeagullController* Gull(const char* name) const { return Named<SeagullController>(name); }
    // Puts the golfer `distance` to the left of the bird, level with it.
    void GolferBeside(SeagullController* gull, float distance) const {
        const Vector3 at = gull->transform()->position();
        golfer->transform()->SetPosition({at.x - distance, at.y, at.z});
    }
    // Calls the trigger handler directly with the ball's collider, so no shot has to be played to
    // reach the bird.
    void Scare(SeagullController* gull) const {
        gull->OnTriggerEnter2D(*ball->gameObject()->GetComponent<platform::CircleCollider2D>());
    }
    // Flies until the take-off clip has set the bird's course.
    bool TakeOff(SeagullController* gull, int maxFrames = 120) {
        // The velocity stays zero while the take-off clip plays, so the first non-zero value marks
        // the moment the course is set. It is read before stepping, which leaves a bird already on
        // course untouched.
        for (int i = 0; i < maxFrames; ++i) {
            if (gull->flightVelocity().magnitude() > 0.0f)
                return true;
            Frames(1);
        }
        return false;
    }
};

}  // namespace

TEST(Seagull, WithWalkingOffItOnlyIdlesInPlace) {
    GullScene scene;
    ASSERT_TRUE(scene.Load());
    auto* gull = scene.Gull("SittingGull");
    ASSERT_TRUE(gull);
    const Vector3 seat = gull->transform()->position();
    for (int i = 0; i < 60 * 30; ++i) {
        scene.Frames(1);
        ASSERT_EQ(gull->state(), Gull::IDLE) << "frame " << i;
    }
    // Staying IDLE is not enough: the bird must not have drifted from its seat in those 30 seconds
    // either.
    EXPECT_TRUE(hazards_test::Near(gull->transform()->position(), seat, 1e-5f));
    const std::string clip = HazardScene::Clip(gull->skeletonAnimation.get());
    EXPECT_TRUE(clip == "idle1" || clip == "idle2" || clip == "idle3") << clip;
}

TEST(Seagull, AWalkingGullTurnsAtItsLimits) {
    GullScene scene;
    ASSERT_TRUE(scene.Load());
    auto* gull = scene.Gull("WalkingGull");
    ASSERT_TRUE(gull && gull->leftWalkLimit && gull->rightWalkLimit);
    bool walked = false;
    // The extremes start inverted, so the first frame sets both.
    float minX = 1e9f, maxX = -1e9f;
    for (int i = 0; i < 60 * 60; ++i) {
        scene.Frames(1);
        walked = walked || gull->state() == Gull::IDLE_MOVING;
        const float x = gull->transform()->position().x;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        // Facing follows the walking direction.
        if (gull->state() == Gull::IDLE_MOVING) {
            ASSERT_EQ(gull->transform()->localScale().x > 0.0f, gull->walkSpeed() > 0.0f);
        }
    }
    EXPECT_TRUE(walked);
    // The gull may step over a limit before it turns round, so two frames of walking are allowed
    // on either side.
    const float step = SeagullController::WALKING_SPEED * hazards_test::kFrame * 2.0f;
    EXPECT_GE(minX, gull->leftWalkLimit->position().x - step);
    EXPECT_LE(maxX, gull->rightWalkLimit->position().x + step);
    // A gull that never left its place would satisfy both limits, so it must also have covered
    // some ground.
    EXPECT_GT(maxX - minX, 0.5f);
}

TEST(Seagull, FliesOffWhenTheGolferComesCloserThanOnePointTwo) {
    struct Case {
        float distance;
        // The limit is strict: 1.19 scares the bird, exactly 1.2 does not. Each case loads its own
        // scene, because a gull already in flight would spoil the next one.
        bool fliesOff;
    } cases[] = {{1.19f, true}, {1.2f, false}, {2.0f, false}};
    for (const Case& c : cases) {
        GullScene scene;
        ASSERT_TRUE(scene.Load());
        auto* gull = scene.Gull("SittingGull");
        ASSERT_TRUE(gull);
        scene.GolferBeside(gull, c.distance);
        scene.Frames(3);
        EXPECT_EQ(gull->state() == Gull::FLYING, c.fliesOff) << c.distance;
    }
}

TEST(Seagull, TakesOffUpwardsWithinItsRangesAndLevelsOff) {
    for (uint32_t seed : {1u, 7u, 42u, 99u, 123u}) {
        GullScene scene;
        ASSERT_TRUE(scene.Load());
        // Seeding after the load makes the flight depend on the seed and not on how many random
        // numbers loading used up.
        platform::Random::InitState(seed);
        auto* gull = scene.Gull("SittingGull");
        ASSERT_TRUE(gull);
        scene.Scare(gull);
        ASSERT_EQ(gull->state(), Gull::FLYING);
        ASSERT_TRUE(scene.TakeOff(gull)) << seed;
        const Vector2 v = gull->flightVelocity();
        const float speed = v.magnitude();
        EXPECT_GE(speed, 2.0f - 1e-4f) << seed;
        EXPECT_LE(speed, 4.0f + 1e-4f) << seed;
        // (r1, r2) with r1 in [0.2, 1] and r2 in [0.5, 1]: always climbing, never steeper than 0.5 / 0.2.
        const float ratio = v.y / std::abs(v.x);
        // The bounds come from the extreme draws: 0.5 / 1 = 0.5 for the flattest climb and 1 / 0.2
        // = 5 for the steepest.
        EXPECT_GE(ratio, 0.5f - 1e-3f) << seed;
        EXPECT_LE(ratio, 5.0f + 1e-3f) << seed;
        EXPECT_GE(gull->turnTime(), 0.5f - 1e-4f) << seed;
        EXPECT_LE(gull->turnTime(), 1.0f) << seed;
        EXPECT_EQ(gull->transform()->localScale().x > 0.0f, v.x > 0.0f) << seed;
        // The wings beat faster with speed: 2 units/s gives a time scale of 0.9, 4 units/s gives
        // 1.3.
        EXPECT_NEAR(gull->skeletonAnimation->state().timeScale, speed / 5.0f + 0.5f, 1e-4f) << seed;
        // 70 frames are about 1.17 s, and the turn time is at most 1 s.
        scene.Frames(70);  // past the longest climb
        EXPECT_EQ(gull->flightVelocity().y, 0.0f) << seed;
        // Levelling off turns the climb into forward speed: the whole magnitude goes into x and
        // the direction is kept.
        EXPECT_NEAR(std::abs(gull->flightVelocity().x), speed, 1e-3f) << seed;
        EXPECT_EQ(gull->flightVelocity().x > 0.0f, v.x > 0.0f) << seed;
    }
}

TEST(Seagull, LeavesTheLevelThenSitsAtItsSeatAgainAfterAReset) {
    GullScene scene;
    ASSERT_TRUE(scene.Load());
    auto* gull = scene.Gull("SittingGull");
    ASSERT_TRUE(gull && gull->lowerLeftCornerLimit && gull->upperRightCornerLimit);
    const Vector3 seat = gull->transform()->position();
    scene.Scare(gull);
    ASSERT_TRUE(scene.TakeOff(gull));
    // The bird has to be a full unit outside the corner limits before it is switched off.
    const float left = gull->lowerLeftCornerLimit->position().x - 1.0f;
    const float right = gull->upperRightCornerLimit->position().x + 1.0f;
    for (int i = 0; i < 60 * 60 && gull->gameObject()->activeSelf(); ++i) {
        scene.Frames(1);
        const float x = gull->transform()->position().x;
        // The 0.1 leaves room for the last step past the margin: at the top speed of 4 units/s a
        // frame covers about 0.07.
        ASSERT_TRUE(x >= left - 0.1f && x <= right + 0.1f) << x;
    }
    EXPECT_FALSE(gull->gameObject()->activeSelf());
    const float x = gull->transform()->position().x;
    EXPECT_TRUE(x < left || x > right) << x;

    // The gull has switched its own object off by now, so the reset has to switch it on again as
    // well as bring it back to its seat.
    gull->ResetState();
    scene.Frames(2);
    EXPECT_TRUE(gull->gameObject()->activeSelf());
    EXPECT_EQ(gull->state(), Gull::IDLE);
    EXPECT_TRUE(hazards_test::Near(gull->transform()->position(), seat, 1e-5f));
    // The flight had tied the time scale to the speed; idle clips would play at the wrong rate if
    // the reset left it there.
    EXPECT_NEAR(gull->skeletonAnimation->state().timeScale, 1.0f, 1e-6f);
}

TEST(Seagull, AResetDuringTheTakeOffLeavesItSeated) {
    GullScene scene;
    ASSERT_TRUE(scene.Load());
    auto* gull = scene.Gull("SittingGull");
    ASSERT_TRUE(gull);
    const Vector3 seat = gull->transform()->position();
    scene.Scare(gull);
    scene.Frames(5);  // the take-off clip is still playing
    // Proves that the reset below really falls before the course is set.
    ASSERT_EQ(gull->flightVelocity().magnitude(), 0.0f);
    gull->ResetState();
    // As many frames as TakeOff waits at most, so a take-off that outlived the reset would have
    // set a velocity by now.
    scene.Frames(120);
    EXPECT_NE(gull->state(), Gull::FLYING);
    EXPECT_EQ(gull->flightVelocity().magnitude(), 0.0f);
    EXPECT_TRUE(hazards_test::Near(gull->transform()->position(), seat, 1e-5f));
}

TEST(Seagull, ComplainsWhenAskedToWalkWithoutLimits) {
    GullScene scene;
    ASSERT_TRUE(scene.Load());
    auto* gull = scene.Gull("SittingGull");
    ASSERT_TRUE(gull);
    testsupport::LogCapture errors;
    // A second controller on the same object, with no limits assigned. Start is called by hand
    // while the capture is listening, so the complaint is caught.
    auto* stray = gull->gameObject()->AddComponent<SeagullController>();
    stray->walkEnabled = true;
    stray->Start();
    EXPECT_TRUE(errors.Contains("Missing walk limits, seagull will go anywhere!!!"));
}

TEST(Rabbit, LooksUpOnceWhenTheGolferPassesItsMarker) {
    GullScene scene;
    ASSERT_TRUE(scene.Load());
    auto* rabbit = scene.Named<RabbitController>("Rabbit");
    ASSERT_TRUE(rabbit && rabbit->upTriggerPosition);
    const float mark = rabbit->upTriggerPosition->position().x;
    const Vector3 at = scene.golfer->transform()->position();
    scene.golfer->transform()->SetPosition({mark, at.y, at.z});  // on the marker: not past it
    scene.Frames(10);
    EXPECT_FALSE(rabbit->hasLookedUp());
    EXPECT_EQ(HazardScene::Clip(rabbit->skeletonAnimation.get()), "down");
    scene.golfer->transform()->SetPosition({mark + 0.01f, at.y, at.z});
    scene.Frames(2);
    EXPECT_TRUE(rabbit->hasLookedUp());
    EXPECT_EQ(HazardScene::Clip(rabbit->skeletonAnimation.get()), "look");
    // Four seconds with the golfer still past the marker: the look must end and must not start
    // again.
    scene.Frames(60 * 4);  // the look plays once, then the nibbling again, for good
    EXPECT_EQ(HazardScene::Clip(rabbit->skeletonAnimation.get()), "down");
    // The reset clears the flag that keeps the look from repeating.
    rabbit->ResetState();
    EXPECT_FALSE(rabbit->hasLookedUp());
}

TEST(Giraffe, DrinksOnlyAfterItsTimerAndAtTheEndOfAnIdleCycle) {
    GullScene scene;
    ASSERT_TRUE(scene.Load());
    auto* giraffe = scene.Named<ZirafaController>("Giraffe");
    ASSERT_TRUE(giraffe);
    // The timer is drawn from 15 to 20 s, but the scene's start-up frames may already have taken a
    // little off it.
    EXPECT_GE(giraffe->timer(), 15.0f - 0.1f);
    EXPECT_LE(giraffe->timer(), 20.0f);
    auto& anim = giraffe->skeletonAnimation->state();
    int drinks = 0;
    // Stays at -1 if the giraffe never drinks, which then fails the check for 15 s below.
    float firstDrink = -1.0f;
    std::string last = HazardScene::Clip(giraffe->skeletonAnimation.get());
    for (int i = 0; i < 60 * 70; ++i) {
        scene.Frames(1);
        const std::string clip = HazardScene::Clip(giraffe->skeletonAnimation.get());
        // Counts changes into the clip, not frames spent in it, so one long drink counts once.
        if (clip == "drink" && last != "drink") {
            ++drinks;
            if (firstDrink < 0.0f)
                firstDrink = i * hazards_test::kFrame;
            // It starts at the top of the clip, not part-way through.
            EXPECT_LT(anim.GetCurrent(0)->trackTime(), 0.1f);
        }
        last = clip;
    }
    EXPECT_GE(firstDrink, 15.0f);
    EXPECT_GE(drinks, 2);  // next timer 15..30 s: at least twice in 70 s
    // With the shortest timers the drinks come no sooner than 15, 30, 45 and 60 s; a fifth would
    // need 75 s, past the end of the run.
    EXPECT_LE(drinks, 4);
}
