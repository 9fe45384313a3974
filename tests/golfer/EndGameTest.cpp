// The ending's golfer walks in physics steps towards a goal that may move on.
#include "GolferFixture.h"
#include "golfer/RurevEndGameController.h"

using namespace golfer_test;

namespace {

struct EndGolfer {
    platform::GameObject* go = nullptr;
    RurevEndGameController* golfer = nullptr;
    RurevAnimationController* anim = nullptr;
};

EndGolfer MakeEndGolfer(Vector3 at) {
    EndGolfer e;
    e.go = platform::GameObject::Create("EndGolfer");
    e.go->transform()->SetPosition(at);
    platform::GameObject* body = platform::GameObject::Create("Body");
    body->transform()->SetParent(e.go->transform(), false);
    auto* skeleton = body->AddComponent<platform::SkeletonAnimation>();
    skeleton->rig = "golfer";
    e.anim = e.go->AddComponent<RurevAnimationController>();
    e.anim->skeletonAnimation = skeleton;
    e.golfer = e.go->AddComponent<RurevEndGameController>();
    e.golfer->animationController = e.anim;
    return e;
}

}  // namespace

TEST(EndGameWalk, WalksAtWalkingSpeedInPhysicsStepsAndKeepsHisHeight) {
    UseRepositoryAssets();
    platform::Engine engine;
    EndGolfer e = MakeEndGolfer({0.0f, 0.5f, 0.0f});
    engine.Frame(kFrame);
    int arrived = 0;
    e.golfer->MoveRurevTo(
        {2.0f, 3.0f, 0.0f}, [&] { ++arrived; }, nullptr, false);
    EXPECT_TRUE(e.golfer->walkRunning());
    EXPECT_EQ(e.golfer->rurevState, States::MOVING);
    EXPECT_TRUE(e.golfer->facingRight());
    EXPECT_EQ(e.golfer->goal(), (Vector2{2.0f, 3.0f}));

    // Physics steps of 0.02 s: the start delay first.
    for (int i = 0; i < 13; ++i) engine.Frame(0.02f);
    EXPECT_EQ(e.go->transform()->position().x, 0.0f);
    for (int i = 0; i < 52; ++i) engine.Frame(0.02f);
    EXPECT_NEAR(e.go->transform()->position().x, 1.1f * (65 * 0.02f - 0.263f), 0.03f);
    EXPECT_EQ(e.go->transform()->position().y, 0.5f);

    // The goal moves on while he walks: only re-aimed, no new start.
    e.golfer->UpdateGoalPosition({3.0f, 0.0f, 0.0f});
    EXPECT_EQ(e.anim->animState, AnimState::WALKING);
    for (int i = 0; i < 200 && e.golfer->walkRunning(); ++i) engine.Frame(0.02f);
    EXPECT_FALSE(e.golfer->walkRunning());
    EXPECT_GE(e.go->transform()->position().x, 3.0f);
    EXPECT_LT(e.go->transform()->position().x, 3.0f + 1.1f * 0.02f + 1e-4f);
    EXPECT_EQ(e.go->transform()->position().y, 0.5f);
    // The stop clip plays, then the arrival.
    EXPECT_EQ(arrived, 0);
    for (int i = 0; i < 40; ++i) engine.Frame(0.02f);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(e.golfer->rurevState, States::IDLE);

    // A goal behind him: he turns and walks left.
    e.golfer->UpdateGoalPosition({1.0f, 0.0f, 0.0f});
    EXPECT_FALSE(e.golfer->facingRight());
    for (int i = 0; i < 200 && e.golfer->walkRunning(); ++i) engine.Frame(0.02f);
    EXPECT_LE(e.go->transform()->position().x, 1.0f);
}
