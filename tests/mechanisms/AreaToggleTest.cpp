// The area toggles: the underground limit, the flap the ball switches once and
// the mask that follows the golfer in and out of a tunnel.
#include <gtest/gtest.h>

#include "MechanismFixture.h"
#include "audio/Radio.h"
#include "mechanisms/ColliderController.h"
#include "mechanisms/EnteringUndergroundController.h"
#include "mechanisms/MaskController.h"
#include "platform/audio/AudioReverbZone.h"
#include "platform/render/SpriteMask.h"

using platform::Vector3;

namespace {

EnteringUndergroundController* MakeUnderground(float limitX) {
    platform::GameObject* go = platform::GameObject::Create("Underground");
    go->SetActive(false);
    auto* zone = go->AddComponent<platform::AudioReverbZone>();
    auto* u = go->AddComponent<EnteringUndergroundController>();
    u->reverbZone = zone;
    u->undergroundLimit = mechtest::Point("Limit", {limitX, 0.0f, 0.0f});
    go->SetActive(true);
    return u;
}

}  // namespace

// A hole opened on its own has no radio: the limit still switches the reverb
// by the golfer's side of it, and a restart underground turns the reverb off.
TEST(EnteringUndergroundController, SwitchesTheReverbByTheGolfersSideWithoutARadio) {
    HoleFixture f;
    ASSERT_FALSE(Radio::instance) << "the case is a hole without the radio";
    EnteringUndergroundController* u = MakeUnderground(10.0f);
    f.Frames(1);
    EXPECT_FALSE(u->reverbOn()) << "off before the golfer goes anywhere";
    const struct {
        float golferX;
        bool reverb;
    } walk[] = {{5.0f, false}, {12.0f, true}, {10.5f, true}, {9.0f, false}, {14.0f, true}};
    for (const auto& step : walk) {
        f.golfer->transform()->SetPosition({step.golferX, 0.5f, 0.0f});
        f.Frames(2);
        EXPECT_EQ(u->reverbOn(), step.reverb) << "golfer at x " << step.golferX;
    }
    u->ResetState();
    EXPECT_FALSE(u->reverbOn());
}

// The ball entering the flap's trigger switches the flap's collider for good:
// on for a non-return flap (open until the ball has passed), off for a trap.
TEST(ColliderController, TheBallSwitchesTheColliderOnce) {
    for (bool enableOrDisable : {true, false}) {
        SCOPED_TRACE(enableOrDisable ? "non-return flap" : "trap");
        HoleFixture f;
        platform::GameObject* plate = platform::GameObject::Create("Plate");
        plate->transform()->SetPosition({14.0f, 0.5f, 0.0f});
        auto* plateBox = plate->AddComponent<platform::BoxCollider2D>();
        plateBox->SetSize({0.1f, 1.0f});
        platform::GameObject* go = platform::GameObject::Create("Flap");
        go->SetActive(false);
        go->transform()->SetPosition(mechtest::kRest);
        mechtest::TriggerBox(go, {1.0f, 1.0f});
        auto* flap = go->AddComponent<ColliderController>();
        flap->collider = plateBox;
        flap->enableOrDisable = enableOrDisable;
        go->SetActive(true);
        f.Frames(2);
        EXPECT_EQ(plateBox->enabled(), !enableOrDisable) << "before the ball";
        f.ball->setPosition(mechtest::kRest);
        f.Frames(3);
        EXPECT_EQ(plateBox->enabled(), enableOrDisable) << "the ball in the trigger";
        f.ball->setPosition(HoleFixture::kTee);
        f.Frames(3);
        EXPECT_EQ(plateBox->enabled(), enableOrDisable) << "the ball gone again";
    }
}

// The tunnel's mask is on exactly while the golfer's presence in the area
// matches `enableIn`.
TEST(MaskController, FollowsTheGolferInAndOutOfTheArea) {
    const struct {
        bool enableIn;
        float golferX;
        bool maskOn;
    } cases[] = {{true, 20.0f, true}, {true, 5.0f, false}, {false, 20.0f, false}, {false, 5.0f, true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "enableIn " << k.enableIn << ", golfer at x " << k.golferX);
        HoleFixture f;
        platform::GameObject* go = platform::GameObject::Create("Tunnel");
        go->SetActive(false);
        go->transform()->SetPosition({20.0f, 0.5f, 0.0f});
        mechtest::TriggerBox(go, {6.0f, 3.0f});
        auto* mask = go->AddComponent<platform::SpriteMask>();
        auto* controller = go->AddComponent<MaskController>();
        controller->enableIn = k.enableIn;
        go->SetActive(true);
        f.golfer->transform()->SetPosition({k.golferX, 0.5f, 0.0f});
        f.Frames(2);
        EXPECT_EQ(mask->enabled(), k.maskOn);
    }
}
