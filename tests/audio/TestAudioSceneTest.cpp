// The sound testbed as the game loads it: each surface sounds of itself, and
// the radio cuts out in the tunnel and comes back after it.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "AudioFixture.h"
#include "audio/AtmosphereSoundController.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/PhysicsWorld.h"
#include "progression/GamePrefManager.h"

using namespace platform;

namespace {

class TestAudioScene : public AudioFixture {};

TEST_F(TestAudioScene, SurfacesSoundApartAndTheTunnelCutsTheRadio) {
    // Physics is added before the scene loads, because the hit clips expected below are started by
    // balls landing on surfaces.
    engine->AddSystem<PhysicsWorld>();
    std::string error;
    ASSERT_TRUE(SceneManager::LoadSceneNow("testbeds/TestAudio", &error)) << error;
    ASSERT_TRUE(Radio::instance);
    ASSERT_TRUE(AtmosphereSoundController::instance);
    bool lost = false, lostThenPaused = false;
    // Each extreme starts at the opposite end of its range, so if the connection is never lost,
    // quietestWhileLost stays 1 and the check for 0 fails.
    float loudestNoise = 0.0f, quietestWhileLost = 1.0f;
    // 720 frames are run one at a time, because the loss and the pause come and go; the checks
    // after the loop see only the final state, when the radio must be back.
    for (int i = 0; i < 60 * 12; ++i) {
        Frames(1);
        Radio& radio = *Radio::instance;
        lost = lost || radio.ConnectionLost();
        // Both conditions must hold in the same frame; a pause outside the loss does not count.
        lostThenPaused = lostThenPaused || (radio.ConnectionLost() && radio.Paused());
        loudestNoise = std::max(loudestNoise, radio.interfirenceSource2->outputGain());
        if (radio.ConnectionLost())
            quietestWhileLost = std::min(quietestWhileLost, radio.radioSource->outputGain());
    }
    std::map<std::string, std::set<std::string>> heard;
    // Repeated starts of a clip collapse into one set entry. An owner that made no sound reads as
    // an empty set, so its check fails without throwing.
    for (const auto& s : audio->clipStarts()) heard[s.owner].insert(s.clip);
    EXPECT_TRUE(heard["BallOnCar"].count("RedCarHit"));
    EXPECT_TRUE(heard["BallOnBarrel"].count("BarrelHit"));
    EXPECT_TRUE(heard["BallOnTank"].count("TankHit"));
    // Full equality, unlike the checks above: any other clip started by this ball fails the test.
    EXPECT_EQ(heard["BallOnGround"], (std::set<std::string>{"BallHitGround"}));
    EXPECT_TRUE(heard["Interference1"].count("RadioInterference1"));
    EXPECT_TRUE(lost);
    EXPECT_TRUE(lostThenPaused) << "the broadcast pauses inside the tunnel";
    EXPECT_FLOAT_EQ(loudestNoise, 1.0f) << "the noise burst peaks";
    EXPECT_EQ(quietestWhileLost, 0.0f) << "the broadcast fades out inside the tunnel";
    EXPECT_FALSE(Radio::instance->interfirenceSource->isPlaying()) << "the noise ends after the tunnel";
    EXPECT_FALSE(Radio::instance->ConnectionLost());
    EXPECT_FALSE(Radio::instance->Paused());
    EXPECT_NEAR(Radio::instance->radioSource->volume(), GamePrefManager::GetRadioVol(), 1e-4f);
    EXPECT_TRUE(AtmosphereSoundController::instance->Playing());
}

}  // namespace
