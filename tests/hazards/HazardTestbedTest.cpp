// The hazards' testbed played headless: what a player sees when the ball rests
// in water, toxic goo or fire, flies through lightning, splashes, boosts off the
// ramp, ends up somewhere unlucky, or when the golfer walks off the course.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "HazardScene.h"
#include "hazards/RampaScript.h"
#include "hazards/SandAnimController.h"
#include "hazards/ThunderController.h"
#include "hazards/WalkOutOfCourse.h"
#include "hazards/WaterController.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

using namespace hazards_test;
using platform::Vector2;
using platform::Vector3;
using States = SceneController::ControllerStates;

// The ball drops straight down into the middle of each pool or gutter, since it is struck with no
// velocity. It costs one stroke, and only the splash of the hazard it fell into may show.
TEST(HazardTestbed, ABallRestingInAHazardIsPlayedAgainFromWhereItWasStruck) {
    struct Case {
        const char* what;
        Vector3 struckAt;
        const char* splash;  // the splash trigger that shows, if any
    } cases[] = {
        {"water", {7.5f, 1.0f, 0.0f}, "WaterSurface"},
        {"toxic goo", {15.5f, 1.0f, 0.0f}, "ToxicSurface"},
        {"fire", {23.0f, 1.0f, 0.0f}, nullptr},
    };
    for (const Case& c : cases) {
        // A fresh scene for each case keeps the stroke count at one and leaves no splash over from
        // the case before.
        HazardScene scene;
        ASSERT_TRUE(scene.Load()) << c.what;
        scene.StrikeFrom(c.struckAt);
        ASSERT_TRUE(scene.RunUntilStopped()) << c.what;
        scene.Frames(2);
        EXPECT_TRUE(Near(scene.BallPosition(), c.struckAt)) << c.what;
        EXPECT_TRUE(scene.ball->isStationary()) << c.what;
        EXPECT_EQ(scene.hole->numberOfStrikes, 1) << c.what;
        EXPECT_EQ(scene.hole->controlState, States::IDLE) << c.what;
        for (auto* splash : platform::FindObjectsOfType<WaterController>(true)) {
            // For fire the name is null, so no splash at all is expected.
            bool expected = c.splash && splash->gameObject()->name == c.splash;
            EXPECT_EQ(splash->originShown(), expected) << c.what << ": " << splash->gameObject()->name;
        }
    }
}

TEST(HazardTestbed, LightningResetsAPassingBallAtOnceButNotOneThatIsNotInPlay) {
    HazardScene scene;
    ASSERT_TRUE(scene.Load());
    auto* thunder = scene.Named<ThunderController>("Lightning");
    ASSERT_TRUE(thunder);
    EXPECT_EQ(HazardScene::Clip(thunder->skeletonAnimation.get()), "empty");

    // Carried in by hand while the hole is idle: nothing happens.
    const Vector3 inColumn{30.0f, 3.0f, 0.0f};
    // Placing the ball is not a stroke, so the hole stays idle while the ball sits inside the
    // column (29.4 to 30.6).
    scene.ball->setPosition(inColumn);
    scene.Frames(5);
    EXPECT_EQ(scene.hole->numberOfStrikes, 0);
    EXPECT_TRUE(Near(scene.BallPosition(), inColumn));
    EXPECT_EQ(HazardScene::Clip(thunder->skeletonAnimation.get()), "empty");

    // Struck through it: back at once, in flight, no stop needed.
    const Vector3 struckAt{27.5f, 3.0f, 0.0f};
    // From 27.5 the column's edge is 1.9 units away, so at 8 units a second the ball gets there in
    // about 0.24 s, or 14 frames.
    scene.StrikeFrom(struckAt, {8.0f, 0.0f});
    int frames = 0;
    // The stroke is counted when the ball is given back and not when it is struck, so a count
    // above zero marks the end of the lightning's work.
    while (scene.hole->numberOfStrikes == 0 && frames < 60) {
        scene.Frames(1);
        ++frames;
    }
    EXPECT_LT(frames, 30);  // about 2 units at 8 units/s, well before it could land
    // The ball never came to rest: the reset happened in flight, without the stop that water and
    // fire wait for.
    EXPECT_EQ(scene.stops, 0);
    EXPECT_TRUE(Near(scene.BallPosition(), struckAt));
    EXPECT_EQ(scene.hole->numberOfStrikes, 1);
    EXPECT_EQ(scene.hole->controlState, States::IDLE);
    EXPECT_EQ(HazardScene::Clip(thunder->skeletonAnimation.get()), "strike_short");
}

TEST(HazardTestbed, SomethingThatIsNotTheBallSetsNothingOff) {
    HazardScene scene;
    ASSERT_TRUE(scene.Load());
    // Makes a moving round body with a collider but no ball component, so a hazard that reacted to
    // any collider would be caught out.
    auto drop = [](const char* name, Vector3 at, Vector2 velocity) {
        platform::GameObject* go = platform::GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* body = go->AddComponent<platform::Rigidbody2D>();
        go->AddComponent<platform::CircleCollider2D>()->SetRadius(0.08f);
        body->SetVelocity(velocity);
        return body;
    };
    // The ball is in play the whole time (a long drop onto the tee), so the
    // lightning would take any call it got.
    scene.StrikeFrom({0.0f, 12.0f, 0.0f});
    drop("Bottle", {7.5f, 1.0f, 0.0f}, {0, 0});
    drop("Can", {27.5f, 3.0f, 0.0f}, {8.0f, 0.0f});
    drop("Stone", {51.0f, 0.6f, 0.0f}, {0, 0});
    // It starts 2 units before the ramp and runs faster than the speed that earns the ball a
    // boost. Boosted by the ramp's 2.3, it would show about 9.2 units a second.
    platform::Rigidbody2D* puck = drop("Puck", {42.0f, 0.1f, 0.0f}, {4.0f, 0.0f});
    float fastest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        scene.Frames(1);
        fastest = std::max(fastest, puck->velocity().x);
    }
    // Checked after one second, while the ball is still falling, to prove that the hole was in
    // play as the objects met the hazards.
    EXPECT_EQ(scene.hole->controlState, States::BALLMOOVING);
    scene.Frames(60);
    EXPECT_FALSE(scene.Named<WaterController>("WaterSurface")->originShown());
    EXPECT_EQ(HazardScene::Clip(scene.Named<ThunderController>("Lightning")->skeletonAnimation.get()), "empty");
    EXPECT_FALSE(scene.ball->isUnLuckyShot);
    EXPECT_LE(fastest, 4.0f + 1e-3f);  // the ramp boosts only the ball
    EXPECT_LT(scene.BallPosition().y, 6.0f);  // it came down; nothing sent it back up
}

// The limit itself is not enough: 1.0 passes unchanged, while 1.01 gives 2.323. Both parts of the
// velocity are multiplied by 2.3, so the direction stays the same.
TEST(HazardTestbed, TheRampBoostsOnlyABallRunningRightFasterThanOneUnitASecond) {
    struct Case {
        Vector2 in;
        Vector2 out;
    } cases[] = {
        {{1.0f, 0.5f}, {1.0f, 0.5f}},
        {{1.01f, 0.5f}, {1.01f * 2.3f, 0.5f * 2.3f}},
        {{-3.0f, 0.5f}, {-3.0f, 0.5f}},
    };
    HazardScene scene;
    ASSERT_TRUE(scene.Load());
    auto* ramp = scene.Named<RampaScript>("Booster");
    auto* ballCollider = scene.ball->GetComponent<platform::Collider2D>();
    ASSERT_TRUE(ramp && ballCollider);
    scene.StrikeFrom({0.0f, 6.0f, 0.0f});
    for (const Case& c : cases) {
        // The velocity is set afresh for each case and no frame is played before it is read back,
        // so neither gravity nor the last boost can alter the result.
        scene.ball->SetVelocity(c.in);
        ramp->OnTriggerEnter2D(*ballCollider);
        Vector2 v = scene.ball->GetVelocity();
        EXPECT_NEAR(v.x, c.out.x, 1e-4f) << c.in.x;
        EXPECT_NEAR(v.y, c.out.y, 1e-4f) << c.in.x;
    }
}

TEST(HazardTestbed, SplashesJumpToTheBall) {
    HazardScene scene;
    ASSERT_TRUE(scene.Load());
    auto* water = scene.Named<WaterController>("WaterSurface");
    ASSERT_TRUE(water && water->animationOrigin);
    // The water's splash follows the ball only sideways; its height has to stay at the surface, so
    // that is noted before the first splash.
    const float surface = water->animationOrigin->position().y;
    // Two places in the same pool, so the second splash has to move from where the first one left
    // it.
    for (float x : {6.5f, 8.5f}) {
        scene.StrikeFrom({x, 1.0f, 0.0f});
        ASSERT_TRUE(scene.RunUntilStopped());
        EXPECT_TRUE(water->originShown());
        EXPECT_NEAR(water->animationOrigin->position().x, x, 1e-4f);
        EXPECT_NEAR(water->animationOrigin->position().y, surface, 1e-6f);
        EXPECT_EQ(HazardScene::Clip(water->skeletonAnimation.get()), "splash");
    }

    auto* sand = scene.Named<SandAnimController>("Bunker");
    ASSERT_TRUE(sand && sand->animationOrigin);
    const Vector3 scale = sand->animationOrigin->localScale();
    EXPECT_TRUE(Near(scale, {0.78f, 0.36f, 0.4f}, 1e-6f));
    const Vector3 at{37.2f, 0.05f, 0.0f};
    scene.ball->setPosition(at);
    sand->OnTriggerEnter2D(*scene.ball->GetComponent<platform::Collider2D>());
    // Unlike the water's splash, the sand's takes the ball's whole position, height included.
    EXPECT_TRUE(Near(sand->animationOrigin->position(), at, 1e-5f));
    EXPECT_EQ(HazardScene::Clip(sand->skeletonAnimation.get()), "splash");
}

TEST(HazardTestbed, AnUnluckyRestAngersTheGolferWithoutTouchingHisCount) {
    HazardScene scene;
    ASSERT_TRUE(scene.Load());
    // Starting from 1 and not 0 makes both an added count and a cleared one show up.
    scene.hole->rurevAngryCounter = 1;
    scene.StrikeFrom({51.0f, 0.6f, 0.0f});
    ASSERT_TRUE(scene.RunUntilStopped());
    EXPECT_TRUE(scene.ball->isUnLuckyShot);
    std::vector<std::string> clips;
    auto* anim = scene.golfer->animationController.get();
    ASSERT_TRUE(anim);
    for (int i = 0; i < 240; ++i) {
        scene.Frames(1);
        std::string clip = HazardScene::Clip(anim->skeletonAnimation.get());
        // Only changes are noted, so the list gives the clips in the order they were played over
        // these 4 s.
        if (clips.empty() || clips.back() != clip)
            clips.push_back(clip);
    }
    // Angry first, then on his way (this far off he takes the jet pack).
    ASSERT_GE(clips.size(), 2u);
    EXPECT_EQ(clips[0], anim->angryAnimationName);
    EXPECT_TRUE(clips[1] == anim->idleToWalkAnimationName || clips[1] == anim->startFlightAnimationName) << clips[1];
    EXPECT_EQ(scene.hole->rurevAngryCounter, 1);
}

TEST(HazardTestbed, TheWalkOutWalksIntoAnotherZoneAndCallsBackOnce) {
    HazardScene scene;
    ASSERT_TRUE(scene.Load());
    auto* walkOut = platform::FindObjectOfType<WalkOutOfCourse>();
    ASSERT_TRUE(walkOut);
    // The golfer keeps his own height and starts 6.5 units short of the walk-out point at 62.5, so
    // any rise can be measured against where he stood.
    const Vector3 start{56.0f, scene.golfer->transform()->position().y, 0.0f};
    scene.golfer->transform()->SetPosition(start);
    int calls = 0;
    walkOut->WalkOut([&calls] { ++calls; });
    float highest = start.y;
    // The loop runs its full 15 s and does not stop at the callback, so a second call would still
    // be counted.
    for (int i = 0; i < 900; ++i) {
        scene.Frames(1);
        highest = std::max(highest, scene.golfer->transform()->position().y);
    }
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(scene.golfer->transform()->position().x, walkOut->transform()->position().x, 0.01f);
    EXPECT_LT(highest, start.y + 0.05f);  // on foot, never up on the jet pack
}
