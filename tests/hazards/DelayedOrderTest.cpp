// A ball that rests in two hazards at once is caught by the first one the hole
// found; the second is never asked.
#include <gtest/gtest.h>

#include "hazards/DelayedHazard.h"
#include "hazards/WaterHazard.h"
#include "hole/HoleFixture.h"

namespace {

// Says yes to every ball and counts how often it is asked, so even one question from the hole
// shows up. If it did run, it would finish at once and not hold the hole up.
class CountingHazard : public DelayedHazard {
    CF_COMPONENT(CountingHazard)
public:
    int asked = 0;
    bool IsHazardTriggered(platform::Collider2D*, platform::Vector2) override {
        ++asked;
        return true;
    }
    void ExecuteHazard(RurevController*, TheBall*) override { HazardFinished(); }
};

// The box reaches from -0.5 to 0.5 across and from -0.1 to 0.3 in height. Both hazards get the
// same one, so a ball resting on the tee is in both.
platform::BoxCollider2D* TriggerOverTheTee(const std::string& name) {
    platform::GameObject* go = platform::GameObject::Create(name);
    go->transform()->SetPosition({0.0f, 0.1f, 0.0f});
    auto* box = go->AddComponent<platform::BoxCollider2D>();
    box->SetSize({1.0f, 0.4f});
    box->SetTrigger(true);
    return box;
}

}  // namespace

TEST(DelayedHazards, OnlyTheFirstFoundOfTwoTouchedHazardsRuns) {
    CountingHazard* second = nullptr;
    // Water is created before the counting hazard, and the test relies on the hole finding them in
    // that order.
    HoleFixture f([&second](HoleFixture&) {
        TriggerOverTheTee("Water")->gameObject()->AddComponent<WaterHazard>();
        second = TriggerOverTheTee("Pond")->gameObject()->AddComponent<CountingHazard>();
    });
    f.Frames(2);
    // Above the boxes' top at 0.3, so the ball has to drop into them.
    const platform::Vector3 struckAt{0.0f, 0.6f, 0.0f};
    f.TapAt(struckAt);
    ASSERT_TRUE(f.RunUntilStopped());
    f.Frames(1);
    EXPECT_EQ(second->asked, 0);
    EXPECT_TRUE(HoleFixture::Near(f.BallPosition(), struckAt));
    EXPECT_EQ(f.hole->numberOfStrikes, 1);
    EXPECT_EQ(f.hole->controlState, SceneController::ControllerStates::IDLE);
}
