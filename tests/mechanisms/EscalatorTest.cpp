/*
 * Builds a small escalator inside a hole fixture and advances it frame by frame to check its
 * layout, its step spacing and how it carries passengers. In the ride tests a tap sends the ball
 * off, and once it rests on a tread the hole is in PAUSEDMOOVING and the ring is carrying. The
 * ring later gives the ball back moving and the hole returns to BALLMOOVING. Whether the golfer
 * stands in the ride area when the ball lands decides if that happens at the ball's own wrap or
 * only after his.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MechanismFixture.h"
#include "mechanisms/MoovingStepsController.h"
#include "mechanisms/SimpleMoovinSteps.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"

using platform::Vector2;
using platform::Vector3;
using Direction = SingleStepController::Direction;
using States = SceneController::ControllerStates;

namespace {

const Vector2 kStepOffset{0.5f, 0.25f};

// A ring escalator 2/3/2 whose bottom flat starts at `at`; its trigger covers
// the whole ring.
MoovingStepsController* MakeRing(Vector3 at, float speedFactor) {
    platform::GameObject* prefab = platform::GameObject::Create("Step");
    auto* step = prefab->AddComponent<SingleStepController>();
    step->spriteRenderer = prefab->AddComponent<platform::SpriteRenderer>();
    step->collider = prefab->AddComponent<platform::EdgeCollider2D>();
    // The tread is 0.5 wide, the same as the horizontal step offset, so neighbouring treads on a
    // flat meet edge to edge and leave no gap for the ball.
    step->collider->SetPoints({{-0.25f, 0.0f}, {0.25f, 0.0f}});

    platform::GameObject* go = platform::GameObject::Create("Escalator");
    go->transform()->SetPosition(at);
    auto* ring = go->AddComponent<MoovingStepsController>();
    ring->startCount = 2;
    ring->middleCount = 3;
    ring->endCount = 2;
    ring->stepOffset = kStepOffset;
    ring->speedFactor = speedFactor;
    ring->stepPrefab = step;
    ring->maskStart = platform::GameObject::Create("MaskStart")->AddComponent<platform::SpriteMask>();
    ring->maskEnd = platform::GameObject::Create("MaskEnd")->AddComponent<platform::SpriteMask>();
    platform::GameObject* area = platform::GameObject::Create("Area");
    // Centred here with size 6 by 2, the box runs from 0.5 left of the start to 5.5 right of it,
    // and from 0.5 below to 1.5 above.
    area->transform()->SetPosition(at + Vector3{2.5f, 0.5f, 0.0f});
    ring->triggerCollider = mechtest::TriggerBox(area, {6.0f, 2.0f});
    platform::GameObject* ride = platform::GameObject::Create("RideArea");
    // The golfer's boarding box lies just left of the ring, from 1.5 to 0.5 before its start. For
    // a ring at (14, 2) that is x 12.5 to 13.5 and y 2 to 3.
    ride->transform()->SetPosition(at + Vector3{-1.0f, 0.5f, 0.0f});
    ring->stepsCollider = mechtest::TriggerBox(ride, {1.0f, 1.0f});
    return ring;
}

// The distance from each step to the one that follows it, along its segment.
void ExpectEvenSpacing(const MoovingStepsController& ring) {
    const auto& steps = ring.stepList();
    // Writing the bound as i + 1 keeps an empty list from wrapping the unsigned size. The last
    // step is not compared with the first.
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
        const Vector2 a = steps[i]->GetPositon();
        const Vector2 b = steps[i + 1]->GetPositon();
        // Consecutive steps are one x-offset apart on every segment, except
        // across the wrap where the next step has just restarted at the left.
        if (b.x < a.x)
            continue;
        // Only x is compared, because the height difference between neighbours depends on the
        // segment they are on while the x-offset does not.
        EXPECT_NEAR(b.x - a.x, kStepOffset.x, 1e-3f) << "steps " << i << " and " << i + 1;
    }
}

}  // namespace

TEST(MoovingSteps, BuildsTheRingWithItsLimits) {
    HoleFixture f([](HoleFixture&) { MakeRing({14.0f, 2.0f, 0.0f}, 1.0f); });
    f.Frames(1);
    auto* ring = platform::FindObjectOfType<MoovingStepsController>();
    ASSERT_NE(ring, nullptr);
    ASSERT_EQ(ring->stepList().size(), 11u);
    // The limits are relative to the ring, not to the world: the ring stands at (14, 2), yet its
    // bottom flat ends at x = 3 * 0.5 = 1.5 and y = 0.
    EXPECT_FLOAT_EQ(ring->bottomLimit().x, 3.0f * kStepOffset.x);
    EXPECT_FLOAT_EQ(ring->bottomLimit().y, 0.0f);
    // Three steps on the bottom flat, three up the slope, the rest on top.
    EXPECT_EQ(ring->stepList()[2]->currentDirection(), Direction::RIGHT);
    EXPECT_EQ(ring->stepList()[3]->currentDirection(), Direction::UP);
    EXPECT_EQ(ring->stepList()[6]->currentDirection(), Direction::RIGHT);
}

TEST(MoovingSteps, StepsStayEvenlySpacedWhateverTheFrameTime) {
    const float frameTimes[] = {1.0f / 60.0f, 0.1f, 0.5f};
    for (float dt : frameTimes) {
        SCOPED_TRACE(dt);
        HoleFixture f([](HoleFixture&) { MakeRing({14.0f, 2.0f, 0.0f}, 1.0f); });
        auto* ring = platform::FindObjectOfType<MoovingStepsController>();
        // Each pass covers about 12 simulated seconds whatever the frame time: 720, 120 or 24
        // frames. A step that restarted exactly at the left edge, dropping the distance it had
        // overshot, would show up as uneven spacing at the long frames.
        for (int i = 0; i < static_cast<int>(std::ceil(12.0f / dt)); ++i) f.engine.Frame(dt);
        ExpectEvenSpacing(*ring);
    }
}

TEST(MoovingSteps, ABallAloneRidesToTheTopAndRollsOff) {
    MoovingStepsController* ring = nullptr;
    HoleFixture f([&](HoleFixture&) { ring = MakeRing({14.0f, 2.0f, 0.0f}, 0.5f); });
    f.golfer->transform()->SetPosition({10.0f, 0.5f, 0.0f});  // away from the ride area
    f.Frames(2);
    // The steps are already moving, so the target is read after the two frames and just before the
    // tap. It lies 0.3 above the tread of a step on the bottom flat.
    const Vector3 onFirstFlat = ring->stepList()[1]->transform()->position() + Vector3{0.0f, 0.3f, 0.0f};
    f.TapAt(onFirstFlat);
    ASSERT_TRUE(f.RunUntilStopped());
    ASSERT_EQ(f.hole->controlState, States::PAUSEDMOOVING);
    EXPECT_TRUE(ring->carrying());
    EXPECT_FALSE(ring->golferRides());
    const float startY = f.BallPosition().y;
    // The wait is capped at 1800 frames so that a ball that is never released fails the next
    // expectation instead of hanging the run.
    int frames = 0;
    while (ring->carrying() && frames++ < 60 * 30) f.Frames(1);
    EXPECT_FALSE(ring->carrying());
    // A gain of 0.5 is two vertical step offsets of 0.25, more than settling on a tread could
    // give.
    EXPECT_GT(f.BallPosition().y, startY + 0.5f);  // carried up the slope
    EXPECT_TRUE(f.ball->isMoving());
    EXPECT_EQ(f.hole->controlState, States::BALLMOOVING);
}

TEST(MoovingSteps, ABallOnNoTreadIsHandedBackMoving) {
    MoovingStepsController* ring = nullptr;
    HoleFixture f([&](HoleFixture&) { ring = MakeRing({14.0f, 2.0f, 0.0f}, 0.5f); });
    f.Frames(2);
    // The state is set by hand and control is passed directly, skipping the shot and the trigger.
    // No frame runs before the checks, so the ring must refuse the ball within the call itself.
    f.hole->controlState = States::PAUSEDMOOVING;
    ring->ExecuteControl(f.ball);  // the ball lies on the tee, far from any tread
    EXPECT_FALSE(ring->carrying());
    EXPECT_TRUE(f.ball->isMoving());
    EXPECT_EQ(f.hole->controlState, States::BALLMOOVING);
    EXPECT_TRUE(f.RunUntilStopped());
}

TEST(MoovingSteps, WithTheGolferAboardTheBallWaitsForHisStep) {
    MoovingStepsController* ring = nullptr;
    HoleFixture f([&](HoleFixture&) { ring = MakeRing({14.0f, 2.0f, 0.0f}, 0.5f); });
    f.golfer->transform()->SetPosition({13.0f, 2.5f, 0.0f});  // in the ride area
    f.Frames(2);
    // Step 4 starts on the slope, well ahead of the golfer at the left end, so the ball's step
    // reaches the wrap first and the two waits below can be told apart.
    f.TapAt(ring->stepList()[4]->transform()->position() + Vector3{0.0f, 0.3f, 0.0f});
    ASSERT_TRUE(f.RunUntilStopped());
    ASSERT_TRUE(ring->carrying());
    EXPECT_TRUE(ring->golferRides());
    EXPECT_EQ(f.golfer->rurevState, RurevController::RurevStates::IN_TRANSPORT);
    int frames = 0;
    while (ring->carrying() && frames++ < 60 * 30) f.Frames(1);
    // The ball's step has wrapped; the golfer's step, further back, has not.
    EXPECT_TRUE(ring->golferRides());
    EXPECT_FALSE(f.ball->isMoving());
    EXPECT_EQ(f.hole->controlState, States::PAUSEDMOOVING);
    // The second wait gets its own 1800 frames, since the first has already used part of the
    // count.
    frames = 0;
    while (ring->golferRides() && frames++ < 60 * 30) f.Frames(1);
    EXPECT_FALSE(ring->golferRides());
    EXPECT_EQ(f.golfer->rurevState, RurevController::RurevStates::IDLE);
    // He must be detached as well as idle, or a parent left in place would go on moving him.
    EXPECT_EQ(f.golfer->transform()->parent(), nullptr);
    EXPECT_TRUE(f.ball->isMoving());
    EXPECT_EQ(f.hole->controlState, States::BALLMOOVING);
}
