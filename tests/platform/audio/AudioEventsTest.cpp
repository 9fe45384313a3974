/*
 * Drives the ambience event through its parameter, fades, volume and stop modes, and checks the
 * gain of each layer after letting time run. The fixture creates one instance on the audio system
 * that SilentAudio sets up, and Audible reduces its layers to the indexes with a gain above zero.
 * Most checks therefore read as "which beds are heard after so many seconds". The last tests leave
 * the normal path: definitions that must be refused, and an instance whose engine is gone.
 */
#include <gtest/gtest.h>

#include "support/AudioTestSupport.h"
#include "platform/audio/AudioEventBank.h"
#include "platform/audio/AudioEvents.h"

using namespace platform;
using namespace audiotest;

namespace {

// The full parameter name; lookups need it exactly. Its values 1 to 6 select layers 0 to 5, so
// value n makes layer n - 1 audible.
const char* kAtmos = "Atmos 1-6";

class AudioEventsTest : public SilentAudio {
protected:
    // The base must be set up first, since the instance is created on its audio system. The count
    // of 6 is asserted because the tests index layers directly.
    void SetUp() override {
        SilentAudio::SetUp();
        ambience = AudioEvents::CreateInstance("event:/Ambience");
        ASSERT_NE(ambience, nullptr);
        ASSERT_EQ(ambience->layerCount(), 6);
    }
    // Reverse order of SetUp: the instance is let go while the audio system still exists.
    void TearDown() override {
        ambience.reset();
        SilentAudio::TearDown();
    }
    // The layers heard now.
    std::vector<int> Audible() const {
        std::vector<int> out;
        for (int i = 0; i < ambience->layerCount(); ++i)
            if (ambience->layerGain(i) > 0.0f)
                out.push_back(i);
        return out;
    }
    std::unique_ptr<EventInstance> ambience;
};

TEST_F(AudioEventsTest, EachAtmosValueMakesItsOwnBedAudible) {
    ambience->start();
    Seconds(1.1f);
    EXPECT_EQ(Audible(), std::vector<int>{4}) << "the default value 5 is the regular bed";
    for (int value = 1; value <= 6; ++value) {
        ASSERT_TRUE(ambience->setParameter(kAtmos, static_cast<float>(value)));
        // Longer than the cross-fade, so the previous bed has reached exactly zero and drops out
        // of Audible.
        Seconds(1.6f);
        EXPECT_EQ(Audible(), std::vector<int>{value - 1}) << "Atmos " << value;
        EXPECT_GT(ambience->layerGain(value - 1), 0.7f);
        EXPECT_EQ(ambience->getParameter(kAtmos).value_or(-1.0f), static_cast<float>(value));
    }
    EXPECT_EQ(ambience->layerClip(2), "AtmosCrowsNBirds");
}

// Both beds must sound during the change. After 0.75 s each is above 0.2 and the old one has
// fallen below 0.7; at 1.55 s only the new one is left. A hard switch would fail the middle
// checks.
TEST_F(AudioEventsTest, AParameterChangeCrossFadesTheBeds) {
    // Set before the start, so that layer 0 is the bed that fades in and no cross-fade from the
    // default is under way.
    ambience->setParameter(kAtmos, 1.0f);
    ambience->start();
    Seconds(1.1f);
    ambience->setParameter(kAtmos, 3.0f);
    Seconds(0.75f);
    float dogs = ambience->layerGain(0), birds = ambience->layerGain(2);
    EXPECT_GT(dogs, 0.2f);
    EXPECT_GT(birds, 0.2f);
    EXPECT_LT(dogs, 0.7f);
    Seconds(0.8f);
    EXPECT_EQ(Audible(), std::vector<int>{2});
}

// Values are rounded to the nearest whole number and held within 1 to 6: 4.6 reads back as 5, 9 as
// 6 and -2 as 1. A part of the name, "Atmos", does not match.
TEST_F(AudioEventsTest, ParametersClampRoundAndRejectUnknownNames) {
    struct Case {
        float set, read;
    } cases[] = {{3.4f, 3.0f}, {9.0f, 6.0f}, {-2.0f, 1.0f}, {4.6f, 5.0f}};
    for (auto c : cases) {
        ambience->setParameter(kAtmos, c.set);
        EXPECT_EQ(ambience->getParameter(kAtmos).value_or(-1.0f), c.read) << c.set;
    }
    LogErrors errors;
    EXPECT_FALSE(ambience->setParameter("Atmos", 2.0f));
    EXPECT_FALSE(ambience->getParameter("Atmos").has_value());
    EXPECT_TRUE(errors.Contains("no parameter"));
}

TEST_F(AudioEventsTest, StopWithFadeOutReachesSilenceOverItsTime) {
    ambience->setParameter(kAtmos, 3.0f);
    ambience->start();
    Seconds(1.2f);
    float full = ambience->layerGain(2);
    ASSERT_GT(full, 0.0f);
    ambience->stop(StopMode::ALLOWFADEOUT);
    EXPECT_EQ(ambience->getPlaybackState(), PlaybackState::STOPPING);
    float last = full;
    // Twelve steps of 0.1 s use up 1.2 s of the 2 s fade, so (2 - 1.2) / 2 = 0.4 of the full gain
    // remains. The 0.85 s that follow pass the end at 2.05 s, and only then does the state become
    // STOPPED.
    for (int i = 0; i < 12; ++i) {
        Seconds(0.1f);
        float g = ambience->layerGain(2);
        EXPECT_LT(g, last) << "falling at " << (i + 1) * 0.1f << " s";
        last = g;
    }
    EXPECT_NEAR(ambience->layerGain(2), full * 0.4f, 0.05f) << "linear over the 2 s fade-out";
    Seconds(0.85f);
    EXPECT_EQ(ambience->getPlaybackState(), PlaybackState::STOPPED);
    EXPECT_TRUE(Audible().empty());
}

// After 1 s of the fade-out the gain is partway down. A start must reverse it from there: a
// restart from silence would not exceed the halfway gain within 0.3 s.
TEST_F(AudioEventsTest, StopImmediateSilencesAtOnceAndStartTurnsAFadeBack) {
    ambience->start();
    Seconds(1.1f);
    ambience->stop(StopMode::ALLOWFADEOUT);
    Seconds(1.0f);
    float half = ambience->layerGain(4);
    ambience->start();
    EXPECT_EQ(ambience->getPlaybackState(), PlaybackState::PLAYING);
    Seconds(0.3f);
    EXPECT_GT(ambience->layerGain(4), half) << "fading back in, not restarted from silence";

    ambience->stop(StopMode::IMMEDIATE);
    EXPECT_EQ(ambience->getPlaybackState(), PlaybackState::STOPPED);
    EXPECT_TRUE(Audible().empty());
}

TEST_F(AudioEventsTest, VolumeScalesEveryLayerAndEventsIgnoreTheMasterVolume) {
    ambience->start();
    Seconds(1.1f);
    float full = ambience->layerGain(4);
    ambience->setVolume(0.5f);
    EXPECT_FLOAT_EQ(ambience->getVolume(), 0.5f);
    EXPECT_FLOAT_EQ(ambience->layerGain(4), full * 0.5f);
    audio->SetListenerVolume(0.1f);
    // One frame gives the changed master volume its chance to reach the layers, so that the
    // unchanged gain means something.
    Frames(1);
    EXPECT_FLOAT_EQ(ambience->layerGain(4), full * 0.5f);
    ambience->setVolume(3.0f);
    EXPECT_FLOAT_EQ(ambience->getVolume(), 1.0f);
}

TEST_F(AudioEventsTest, TheBedsLoopWhileTheEventPlays) {
    ambience->start();
    Seconds(31.0f);
    EXPECT_EQ(ambience->getPlaybackState(), PlaybackState::PLAYING);
    EXPECT_EQ(Audible(), std::vector<int>{4});
}

// Each definition has one fault, and the log must name it. The fadeOut case carries an empty layer
// list so that the missing-layers complaint cannot come first.
TEST_F(AudioEventsTest, UnknownPathsAndBrokenDefinitionsAreReported) {
    LogErrors errors;
    EXPECT_EQ(AudioEvents::CreateInstance("event:/Nowhere"), nullptr);
    EXPECT_TRUE(errors.Contains("unknown event event:/Nowhere"));

    AudioEventBank bank;
    struct Case {
        const char* text;
        const char* reason;
    } cases[] = {
        {"{", "parse"},
        {R"({"events": [{"path": "event:/A", "layers": [{"clip": "x", "parameter": "p"}]}]})",
         "unknown parameter"},
        {R"({"events": [{"path": "event:/A", "fadeOut": "long", "layers": []}]})", "fadeOut"},
        {R"({"events": [{"path": "event:/A"}]})", "layers"},
    };
    for (auto& c : cases) {
        // One capture serves all cases here, so the lines of the previous case have to go before
        // the next load.
        errors.lines.clear();
        EXPECT_FALSE(bank.LoadText(c.text, "test.json")) << c.text;
        EXPECT_TRUE(errors.Contains(c.reason))
            << c.text << " logged: " << (errors.lines.empty() ? "" : errors.lines[0]);
        // A refused text must leave no part of its event behind in the bank, which all cases
        // share.
        EXPECT_EQ(bank.Find("event:/A"), nullptr);
    }
}

// The instance is still held when its engine goes. Calls on it must then report and do nothing,
// and releasing it in TearDown has to work too.
TEST_F(AudioEventsTest, AnInstanceOutlivingItsEngineIsInert) {
    engine.reset();
    LogErrors errors;
    ambience->start();
    EXPECT_EQ(ambience->getPlaybackState(), PlaybackState::STOPPED);
    EXPECT_EQ(ambience->layerGain(0), 0.0f);
    EXPECT_TRUE(errors.Contains("audio system is gone"));
}

}  // namespace
