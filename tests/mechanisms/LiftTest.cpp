/*
 * Plays shots onto a lift floor and follows the cabin between its bottom and top points. A ball
 * stopping on the floor starts the ride up with the golfer. At the top the lift hooks the golfer's
 * finishedMovingExtra callback, and once the ball is off the floor, calling it sends the cabin
 * back down. The tests call that hook themselves to mark the end of a golfer's move. They also
 * cover a level reset in mid-ride and the conditions for triggering.
 */
#include <gtest/gtest.h>

#include "MechanismFixture.h"
#include "audio/SoundManager.h"
#include "mechanisms/LiftController.h"
#include "mechanisms/NotStationaryLiftController.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Application.h"
#include "support/AudioTestSupport.h"

using mechtest::kRest;
using platform::Vector3;
using LiftState = LiftController::State;
using States = SceneController::ControllerStates;

namespace {

// A cabin at the rest point that rides 3 units up; the silent audio backend
// plays the build's sound bank so the ride noise can be heard.
template <class Lift>
struct LiftFixture {
    // Both pointers must be declared before f. The callback fills them while f is being
    // constructed, and initialisers that ran after it would set them back to null.
    Lift* lift = nullptr;
    platform::Transform* cabin = nullptr;
    HoleFixture f{[this](HoleFixture& h) {
        platform::Application::SetHeadless(true);
        platform::Application::SetSoundDir(audiotest::SoundDir());
        platform::AudioSystem::Install(h.engine);
        platform::GameObject* sounds = platform::GameObject::Create("SoundManager");
        sounds->SetActive(false);
        sounds->AddComponent<SoundManager>()->clips = SoundManager::BankTable();
        sounds->SetActive(true);
        platform::GameObject* go = platform::GameObject::Create("Lift");
        lift = go->AddComponent<Lift>();
        cabin = mechtest::Point("Cabin", {12.0f, 0.0f, 0.0f});
        platform::GameObject* floor = platform::GameObject::Create("Floor");
        floor->transform()->SetParent(cabin, false);
        // At the bottom the floor box spans x 11.5 to 12.5 and y -0.1 to 0.3. As a child of the
        // cabin it rises with it.
        floor->transform()->SetLocalPosition({0.0f, 0.1f, 0.0f});
        lift->floorCollider = mechtest::TriggerBox(floor, {1.0f, 0.4f});
        lift->cabine = cabin;
        lift->firstPosition = mechtest::Point("Bottom", {12.0f, 0.0f, 0.0f});
        lift->secondPosition = mechtest::Point("Top", {12.0f, 3.0f, 0.0f});
    }};

    void RideUp() {
        f.Frames(2);
        f.TapAt(kRest);
        // ASSERT macros need a void function, and a failure returns from this helper only, not
        // from the test that called it.
        ASSERT_TRUE(f.RunUntilStopped());
        ASSERT_EQ(lift->state(), LiftState::Mooving);
        f.Frames(mechtest::FramesFor(3.0f));
    }
};

}  // namespace

TEST(LiftController, RidesUpOnceWithBallAndGolferAndComesBackEmpty) {
    LiftFixture<LiftController> l;
    l.f.Frames(2);
    l.f.TapAt(kRest);
    ASSERT_TRUE(l.f.RunUntilStopped());
    EXPECT_EQ(l.lift->state(), LiftState::Mooving);
    EXPECT_EQ(l.f.golfer->rurevState, RurevController::RurevStates::IN_TRANSPORT);
    EXPECT_TRUE(l.lift->soundPlaying());
    const Vector3 golferStart = l.f.golfer->transform()->position();
    const Vector3 ballStart = l.f.BallPosition();
    l.f.Frames(mechtest::FramesFor(3.0f));

    EXPECT_EQ(l.lift->state(), LiftState::TopPosition);
    EXPECT_FALSE(l.lift->soundPlaying());
    EXPECT_EQ(l.f.golfer->rurevState, RurevController::RurevStates::IDLE);
    EXPECT_NEAR(l.cabin->position().y, 3.0f, 0.06f);  // the last step, not snapped
    // The cabin started at y = 0, so its height is also the distance it rose. Comparing the
    // passengers with that instead of 3 allows a tight tolerance: if the cabin stops at 2.97, both
    // must have risen 2.97.
    EXPECT_NEAR(l.f.BallPosition().y - ballStart.y, l.cabin->position().y, 1e-4f);
    EXPECT_NEAR(l.f.golfer->transform()->position().y - golferStart.y, l.cabin->position().y, 1e-4f);
    // The ride must not count as a stroke, so the tap stays the only one.
    EXPECT_EQ(l.f.hole->numberOfStrikes, 1);
    EXPECT_EQ(l.f.hole->controlState, States::IDLE);
    EXPECT_EQ(l.f.golfer->moveTargets.size(), 1u);  // the hole did not send him again
    // This has to hold before going on, because the hook is called directly below.
    ASSERT_TRUE(l.f.golfer->finishedMovingExtra);
    nlohmann::json report;
    l.lift->Report(report);
    EXPECT_EQ(report["lifts"]["Lift"]["state"], "TopPosition");
    EXPECT_EQ(report["lifts"]["Lift"]["soundPlaying"], false);
    // The cabin is reported as an array of coordinates, and index 1 is its height.
    EXPECT_NEAR(report["lifts"]["Lift"]["cabin"][1].get<float>(), l.cabin->position().y, 1e-5f);

    // A ball at rest on the raised floor does not trigger again, and the
    // golfer's moves leave the cabin up while the ball lies there.
    EXPECT_FALSE(l.lift->IsControlObjectTriggered(l.f.ballCollider));
    l.f.golfer->finishedMovingExtra();
    l.f.Frames(3);
    EXPECT_EQ(l.lift->state(), LiftState::TopPosition);

    // At x = 16 the ball is well outside the floor box, so the next call finds the lift empty and
    // starts the descent at once, without a frame in between. The hook is cleared at the same
    // moment, so later moves cannot start the ride again.
    l.f.ball->setPosition({16.0f, 3.1f, 0.0f});
    l.f.golfer->finishedMovingExtra();
    EXPECT_EQ(l.lift->state(), LiftState::Mooving);
    EXPECT_FALSE(l.f.golfer->finishedMovingExtra);
    l.f.Frames(mechtest::FramesFor(3.0f));
    EXPECT_EQ(l.lift->state(), LiftState::BotPosition);
    EXPECT_NEAR(l.cabin->position().y, 0.0f, 0.06f);
    EXPECT_EQ(l.f.hole->numberOfStrikes, 1);
}

TEST(LiftController, AResetDuringTheRideDownGivesTheBottomAndSilence) {
    LiftFixture<NotStationaryLiftController> l;
    l.RideUp();
    l.f.ball->setPosition({16.0f, 3.1f, 0.0f});
    l.f.golfer->finishedMovingExtra();
    l.f.Frames(30);
    // The ride down must really be under way here, or the silence after the reset would prove
    // nothing.
    ASSERT_TRUE(l.lift->soundPlaying());
    l.f.hole->ResetLevel();
    EXPECT_EQ(l.lift->state(), LiftState::BotPosition);
    EXPECT_FALSE(l.lift->soundPlaying());
    // The reset puts the cabin exactly on the bottom point, unlike a finished ride, which may end
    // up to 0.06 away.
    EXPECT_FLOAT_EQ(l.cabin->position().y, 0.0f);
    // Running on for the length of a ride shows that nothing left over from the interrupted
    // descent moves the cabin or restarts its noise.
    l.f.Frames(mechtest::FramesFor(3.0f));
    EXPECT_FLOAT_EQ(l.cabin->position().y, 0.0f);
    EXPECT_FALSE(l.lift->soundPlaying());
}

TEST(LiftController, TriggersOnlyAtTheBottomWithTheBallOnItsFloor) {
    LiftFixture<LiftController> l;
    l.f.Frames(2);
    // This is 1.5 to the right of the floor box's edge, so the lift is at the bottom but the ball
    // is not on it.
    l.f.ball->setPosition({14.0f, 0.1f, 0.0f});
    EXPECT_FALSE(l.lift->IsControlObjectTriggered(l.f.ballCollider));
    l.f.ball->setPosition(kRest);
    EXPECT_TRUE(l.lift->IsControlObjectTriggered(l.f.ballCollider));
    // The cabin is lifted by hand, without a ride. Its floor box now spans y 2.9 to 3.3 while the
    // ball stays below at the rest point.
    l.cabin->SetPosition({12.0f, 3.0f, 0.0f});  // floor moves with the cabin
    l.f.Frames(1);
    EXPECT_FALSE(l.lift->IsControlObjectTriggered(l.f.ballCollider));
}
