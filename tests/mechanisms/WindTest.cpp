// Wind areas push the ball through its constant force: what the force reads
// after the ball comes and goes, and how a timetable blows areas on and off.
#include <gtest/gtest.h>

#include <cmath>

#include "hole/common/Tags.h"
#include "hole/common/TheBall.h"
#include "mechanisms/WindDirectional.h"
#include "mechanisms/WindsTimerController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/ConstantForce2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "support/LogCapture.h"

using platform::Vector2;
using platform::Vector3;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A weightless ball that floats where it is put, and wind areas of 4 × 4
// units laid out by the test. "Out" is far from every area.
struct WindField {
    // Declared first because the physics pointer below is initialised through it.
    platform::Engine engine;
    platform::PhysicsWorld* physics = engine.AddSystem<platform::PhysicsWorld>();
    TheBall* ball = nullptr;
    platform::Rigidbody2D* body = nullptr;
    platform::ConstantForce2D* force = nullptr;
    static inline const Vector3 kOut{-50.0f, 0.0f, 0.0f};

    // With no gravity the wind is the only thing that pushes the ball. The constant force starts
    // disabled, so a test that finds it enabled knows that a wind area did it.
    WindField() {
        platform::GameObject* b = platform::GameObject::Create("Ball");
        b->tag = Tags::BALL;
        b->transform()->SetPosition(kOut);
        body = b->AddComponent<platform::Rigidbody2D>();
        body->SetGravityScale(0.0f);
        b->AddComponent<platform::CircleCollider2D>()->SetRadius(0.08f);
        force = b->AddComponent<platform::ConstantForce2D>();
        force->SetEnabled(false);
        ball = b->AddComponent<TheBall>();
        ball->rb2d = body;
    }

    // The rotation is in degrees about z. The box reaches 2 units each way from the centre, so an
    // area at x = 0 covers -2 to 2.
    WindDirectional* Area(const std::string& name, Vector2 centre, float rotation, float strength) {
        platform::GameObject* go = platform::GameObject::Create(name);
        go->transform()->SetPosition({centre.x, centre.y, 0.0f});
        go->transform()->SetLocalEulerAngles({0.0f, 0.0f, rotation});
        auto* box = go->AddComponent<platform::BoxCollider2D>();
        box->SetSize({4.0f, 4.0f});
        box->SetTrigger(true);
        platform::GameObject* streaks = platform::GameObject::Create("Streaks");
        streaks->transform()->SetParent(go->transform(), false);
        streaks->AddComponent<platform::ParticleSystem>();
        auto* wind = go->AddComponent<WindDirectional>();
        // The strength is set after the component has been added to an active object, so the tests
        // run a frame before they read windVector or bring the ball in.
        wind->windForce = strength;
        return wind;
    }

    // Puts the (moving) ball at `p` and lets the physics see it there.
    void MoveBall(Vector3 p) {
        // The constant force speeds the ball up while it is inside an area; without this reset
        // that speed would carry it away from the place the test chose.
        body->SetVelocity({0.0f, 0.0f});
        ball->transform()->SetPosition(p);
        Frames(3);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    // This is the stored vector and it says nothing about whether the force is switched on: it can
    // be non-zero while the component is disabled, so tests that care check enabled() too.
    Vector2 Force() const { return force->force; }
};

void ExpectVector(Vector2 actual, Vector2 expected, const char* what) {
    // A tolerance is needed because a rotation of 90 or 180 degrees leaves a tiny remainder in the
    // component that should be zero.
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
}

}  // namespace

TEST(Wind, TheAreasRotationPointsItsVector) {
    struct Case {
        float rotation;
        Vector2 expected;
    } cases[] = {{0.0f, {2.0f, 0.0f}}, {90.0f, {0.0f, 2.0f}}, {180.0f, {-2.0f, 0.0f}}};
    for (const Case& c : cases) {
        WindField field;
        WindDirectional* wind = field.Area("Wind", {0, 0}, c.rotation, 2.0f);
        field.Frames(1);
        ExpectVector(wind->windVector, c.expected, "rotation");
    }
}

// Areas A at x 0 and B at x 3 overlap between x 1 and 2.
TEST(Wind, WhatTheBallsForceReadsAsItComesAndGoes) {
    // The steps are one continuous journey and not separate cases: each starts from what the one
    // before left in the force, so their order matters.
    struct Step {
        const char* what;
        Vector3 ballAt;
        Vector2 force;
        bool forceOn;
    };
    // A covers x from -2 to 2 and B from 1 to 5, so the points -1.5, 1.5 and 4.5 lie in A alone,
    // in both and in B alone.
    const Vector3 onlyA{-1.5f, 0, 0}, both{1.5f, 0, 0}, onlyB{4.5f, 0, 0};
    // A blows right with 1 and B, turned by 90 degrees, blows up with 0.5. They share no axis, so
    // the sum (1, 0.5) shows at once which share is missing or was added twice.
    const Vector2 a{1.0f, 0.0f}, b{0.0f, 0.5f};
    const Step steps[] = {
        {"into A", onlyA, a, true},
        {"into the overlap", both, a + b, true},
        {"out of A, still in B: B's share stays, the force is off", onlyB, b, false},
        {"back into A from B", both, a + b, true},
        {"out of both", WindField::kOut, {0, 0}, false},
    };
    WindField field;
    field.Area("A", {0, 0}, 0.0f, 1.0f);
    field.Area("B", {3, 0}, 90.0f, 0.5f);
    field.Frames(1);
    for (const Step& s : steps) {
        field.MoveBall(s.ballAt);
        // The third step matters most: leaving A takes only A's share away, yet it disables the
        // whole force although the ball is still in B. Going back into A must enable it again
        // without adding B a second time.
        ExpectVector(field.Force(), s.force, s.what);
        EXPECT_EQ(field.force->enabled(), s.forceOn) << s.what;
    }
}

TEST(Wind, AnAreaSwitchedOffOverTheBallLetsGoAndOnAgainPushesOnce) {
    WindField field;
    WindDirectional* wind = field.Area("A", {0, 0}, 0.0f, 1.0f);
    field.Frames(1);
    field.MoveBall({0, 0, 0});
    ASSERT_TRUE(field.force->enabled());

    // Switch returns the state it has changed to, here off. The ball does not leave the area, so
    // its share has to be withdrawn without an exit.
    EXPECT_FALSE(wind->Switch());
    field.Frames(3);
    ExpectVector(field.Force(), {0, 0}, "off");
    EXPECT_FALSE(field.force->enabled());
    EXPECT_FALSE(wind->particles->isEmitting());

    EXPECT_TRUE(wind->SetEnable(true));
    field.Frames(3);
    // A reading of (2, 0) would mean that the area added its share once for being switched on and
    // once more for the ball it found inside.
    ExpectVector(field.Force(), {1, 0}, "on again");
    EXPECT_TRUE(field.force->enabled());
    EXPECT_TRUE(wind->particles->isEmitting());
}

TEST(Wind, ABallStoppedAndStruckInsideIsPushedOnce) {
    WindField field;
    field.Area("A", {0, 0}, 0.0f, 1.0f);
    field.Frames(1);
    field.MoveBall({0, 0, 0});
    // The ball stops and is struck again without leaving the area, and the strike itself is zero.
    // The force must come back as a single share of 1, not as a second one on top of the first.
    field.ball->StopMoving();
    field.Frames(3);
    field.ball->executeShot({0.0f, 0.0f});
    field.Frames(3);
    ExpectVector(field.Force(), {1, 0}, "after the new strike");
}

TEST(Wind, ANewStrengthWhileTheBallIsInsideLeavesNothingBehind) {
    WindField field;
    WindDirectional* wind = field.Area("A", {0, 0}, 90.0f, 1.0f);
    field.Frames(1);
    field.MoveBall({0, 0, 0});
    // The ball came in under a vector of (0, 1), which is now (0, 3). Subtracting the new vector
    // from the old share on exit would leave (0, -2), so a zero reading means the two stayed in
    // step.
    wind->SetForce(3.0f);
    ExpectVector(wind->windVector, {0, 3}, "new vector");
    field.MoveBall(WindField::kOut);
    ExpectVector(field.Force(), {0, 0}, "after the exit");
}

TEST(Wind, TurningAnAreaKeepsItsVectorUntilANewStrength) {
    WindField field;
    WindDirectional* wind = field.Area("A", {0, 0}, 0.0f, 1.0f);
    field.Frames(1);
    // The transform turns at once but the vector does not follow it.
    wind->RotateFor(90.0f);
    EXPECT_NEAR(wind->transform()->eulerAngles().z, 90.0f, 1e-4f);
    ExpectVector(wind->windVector, {1, 0}, "turned, not recomputed");
    // Setting the same strength again is enough to take up the new rotation, since the call
    // recomputes the vector even when the number has not changed.
    wind->SetForce(1.0f);
    ExpectVector(wind->windVector, {0, 1}, "recomputed");
}

TEST(Wind, ATimetableBlowsOnThenRestsInTurn) {
    WindField field;
    WindDirectional* wind = field.Area("A", {0, 0}, 0.0f, 1.0f);
    auto* timer = platform::GameObject::Create("Timetable")->AddComponent<WindsTimerController>();
    // The three lists go together by index: area 0 blows for 2 s and then rests for 3 s.
    timer->winds = {platform::Ref<WindDirectional>(wind)};
    timer->windsOnTime = {2.0f};
    timer->windOffTime = {3.0f};
    std::vector<float> toggles;
    bool last = wind->isEnabled;
    EXPECT_TRUE(last);
    field.Frames(1);  // the timetable starts here
    const float start = platform::Time::time();
    // Eleven seconds take in the four changes up to 10 s and stop before the next one, due at 12
    // s.
    for (int i = 0; i < 11 * 60; ++i) {
        field.Frames(1);
        if (wind->isEnabled != last) {
            last = wind->isEnabled;
            toggles.push_back(platform::Time::time() - start);
        }
    }
    // These are running sums of the on and off times: 2, 2 + 3 = 5, 5 + 2 = 7 and 7 + 3 = 10.
    const float expected[] = {2.0f, 5.0f, 7.0f, 10.0f};
    ASSERT_EQ(toggles.size(), 4u);
    for (size_t i = 0; i < toggles.size(); ++i) {
        EXPECT_GE(toggles[i], expected[i] - 1e-3f) << i;
        // Every change has to come within one frame of its due time, counted from the start.
        // Lateness that added up from one wait to the next would fail on the later entries.
        EXPECT_LT(toggles[i], expected[i] + kFrame)
            << i;  // on the first frame at or after, however long it runs
    }
    EXPECT_TRUE(wind->isEnabled);  // on again since 10 s
}

TEST(Wind, MismatchedOrZeroTimetablesNeitherCrashNorHang) {
    WindField field;
    WindDirectional* a = field.Area("A", {0, 0}, 0.0f, 1.0f);
    WindDirectional* b = field.Area("B", {10, 0}, 0.0f, 1.0f);
    // The capture is set up before the timetable exists, so a complaint made at any point of its
    // life is caught.
    testsupport::LogCapture errors;
    auto* timer = platform::GameObject::Create("Timetable")->AddComponent<WindsTimerController>();
    timer->winds = {platform::Ref<WindDirectional>(a), platform::Ref<WindDirectional>(b)};
    // There are two areas, one on time and three off times. Only index 0 is present in all three
    // lists, so just the first area can run.
    timer->windsOnTime = {0.0f};
    timer->windOffTime = {0.0f, 0.0f, 0.0f};
    int flips = 0;
    bool last = a->isEnabled;
    for (int i = 0; i < 10; ++i) {
        field.Frames(1);
        if (a->isEnabled != last)
            ++flips;
        last = a->isEnabled;
    }
    EXPECT_GE(flips, 8);        // a zero wait still yields a frame: it flickers, it does not spin
    EXPECT_TRUE(b->isEnabled);  // no times of its own: it never runs
    EXPECT_TRUE(errors.Contains("only the first 1 run"));
}
