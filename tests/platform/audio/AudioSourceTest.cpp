/*
 * Follows an AudioSource through its states: stopped, pending a delayed start, playing and paused.
 * The fixture gives one object a source with a one-second tone, so positions in seconds can be
 * checked against the time that was run. Tolerances of 0.02 to 0.03 s allow for time moving in
 * whole frames. Later tests cover what acts on a source from outside, namely the master volume,
 * the active state of its object, a missing audio system, filters and reverb zones.
 */
#include <gtest/gtest.h>

#include "support/AudioTestSupport.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioLowPassFilter.h"
#include "platform/audio/AudioReverbZone.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"

using namespace platform;
using namespace audiotest;

namespace {

// The object and source are plain pointers that the fixture does not delete. A test that resets
// the engine must not use them afterwards.
class AudioSourceTest : public SilentAudio {
protected:
    void SetUp() override {
        SilentAudio::SetUp();
        object = GameObject::Create("speaker");
        source = object->AddComponent<AudioSource>();
        source->SetClip(Tone(1.0f));
    }
    GameObject* object = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, TheBackendIsSilentWhenHeadless) {
    EXPECT_TRUE(audio->silent());
}

// Only unpaused time counts: 0.5 s played, 0.3 s held and 0.3 s played read as 0.8. Another 0.3 s
// would make 1.1, past the end of the clip, so the source stops and its position returns to 0.
TEST_F(AudioSourceTest, PlayAdvancesWithTheClockPauseHoldsAndTheEndReturnsToZero) {
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Seconds(0.5f);
    EXPECT_NEAR(source->time(), 0.5f, 0.02f);

    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    Seconds(0.3f);
    EXPECT_NEAR(source->time(), 0.5f, 0.02f) << "a paused source keeps its position";

    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    Seconds(0.3f);
    EXPECT_NEAR(source->time(), 0.8f, 0.02f);

    Seconds(0.3f);
    EXPECT_FALSE(source->isPlaying()) << "the one-second clip has ended";
    EXPECT_EQ(source->time(), 0.0f) << "an ended clip reads position 0";
}

// Play depends on the state. From a pause it goes on, 0.4 + 0.1 = 0.5, while on a playing source
// it begins again, so 0.1 s later the position is 0.1.
TEST_F(AudioSourceTest, PlayOnAPausedSourceResumesAndOnAPlayingOneRestarts) {
    source->Play();
    Seconds(0.4f);
    source->Pause();
    source->Play();
    Seconds(0.1f);
    EXPECT_NEAR(source->time(), 0.5f, 0.02f);
    source->Play();
    Seconds(0.1f);
    EXPECT_NEAR(source->time(), 0.1f, 0.02f);
}

TEST_F(AudioSourceTest, StartThenPauseHoldsAtTheStartUntilUnpaused) {
    source->Play();
    // Paused before a single frame has run, so the start itself must already be held and no time
    // may slip through.
    source->Pause();
    Seconds(0.5f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    source->UnPause();
    Seconds(0.25f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.25f, 0.02f);
}

// SetTime on a stopped source is remembered for the next Play, 0.6 + 0.1 = 0.7. Stop clears it, so
// the Play after that begins at 0.
TEST_F(AudioSourceTest, APositionSetBeforePlayIsWhereItStarts) {
    source->SetTime(0.6f);
    EXPECT_FLOAT_EQ(source->time(), 0.6f);
    source->Play();
    Seconds(0.1f);
    EXPECT_NEAR(source->time(), 0.7f, 0.02f);
    source->Stop();
    EXPECT_EQ(source->time(), 0.0f);
    source->Play();
    EXPECT_EQ(source->time(), 0.0f) << "a stop forgets the position set before";
}

TEST_F(AudioSourceTest, PositionsPastTheEndWrapWhenLoopingAndEndOtherwise) {
    // The loop flag must be set before the position: with it 2.25 s wraps to 0.25 in the
    // one-second clip, without it the position would be clamped to 1.
    source->SetLoop(true);
    source->SetTime(2.25f);
    EXPECT_NEAR(source->time(), 0.25f, 1e-4f);
    source->Play();
    // Exactly one round of the clip, so the position comes back to 0.25.
    Seconds(1.0f);
    EXPECT_TRUE(source->isPlaying()) << "a looping clip goes round";
    EXPECT_NEAR(source->time(), 0.25f, 0.02f);
    source->SetTime(3.5f);
    EXPECT_NEAR(source->time(), 0.5f, 1e-3f) << "seeking a playing loop wraps too";

    source->Stop();
    source->SetLoop(false);
    source->SetTime(5.0f);
    EXPECT_FLOAT_EQ(source->time(), 1.0f) << "clamped to the end";
    source->Play();
    // Started at its very end the clip has nothing left to play, so a single frame finishes it.
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

// The old start was due at 0.6 s, which falls 0.4 s into the walk. If it were still pending, the
// walk would restart there and read about 0.4 at the end instead of 0.8.
TEST_F(AudioSourceTest, ALaterPlayReplacesAPendingDelayedStart) {
    auto swing = Tone(0.5f, 300.0f, 22050, "swing");
    auto walk = Tone(2.0f, 200.0f, 22050, "walk");
    source->SetClip(swing);
    source->PlayDelayed(0.6f);
    EXPECT_TRUE(source->isPlaying()) << "a pending start counts as playing";
    Seconds(0.2f);
    EXPECT_EQ(source->time(), 0.0f);

    // The walk starts at once; the swing's start time passes without effect.
    source->SetVolume(0.4f);
    source->SetLoop(true);
    source->SetClip(walk);
    source->Play();
    Seconds(0.8f);
    EXPECT_EQ(source->clip(), walk);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.8f, 0.02f) << "not restarted when the old delay ran out";
}

// The second call starts the clip at 0.2 s, so after 0.8 s in all it reads 0.6. A surviving first
// delay would have restarted it at 0.6 s and left it at 0.2.
TEST_F(AudioSourceTest, ALaterDelayedPlayReplacesTheEarlierOne) {
    source->PlayDelayed(0.6f);
    source->PlayDelayed(0.2f);
    Seconds(0.3f);
    EXPECT_NEAR(source->time(), 0.1f, 0.03f);
    Seconds(0.5f);
    EXPECT_NEAR(source->time(), 0.6f, 0.03f) << "the first delay did not restart it";
}

TEST_F(AudioSourceTest, PlayDelayedWaitsAndStopCancelsIt) {
    source->PlayDelayed(0.5f);
    // Just short of the delay, so nothing may have played yet. The next 0.25 s cross it at 0.5 s
    // and leave 0.2 s of playing.
    Seconds(0.45f);
    EXPECT_EQ(source->time(), 0.0f);
    Seconds(0.25f);
    EXPECT_NEAR(source->time(), 0.2f, 0.03f);

    source->PlayDelayed(0.3f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // Runs past the 0.3 s mark, where a start that Stop had failed to cancel would show.
    Seconds(0.5f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, VolumeAndPitchClamp) {
    struct Case {
        float in, volume;
    } cases[] = {{1.5f, 1.0f}, {-0.5f, 0.0f}, {0.3f, 0.3f}};
    for (auto c : cases) {
        source->SetVolume(c.in);
        EXPECT_FLOAT_EQ(source->volume(), c.volume) << c.in;
    }
    // A negative pitch becomes 0; it does not play backwards.
    source->SetPitch(-1.0f);
    EXPECT_FLOAT_EQ(source->pitch(), 0.0f);
    source->SetPitch(2.5f);
    source->Play();
    Seconds(0.2f);
    EXPECT_NEAR(source->time(), 0.5f, 0.03f) << "pitch 2.5 plays 2.5 times as fast";
}

// The output gain is the source's volume times the master volume, 0.8 * 0.5 = 0.4, unless the
// source ignores the master. No frame runs in between, so a change of either the master volume or
// the ignore flag must be visible at once.
TEST_F(AudioSourceTest, MasterVolumeScalesSourcesThatDoNotIgnoreIt) {
    auto* radio = GameObject::Create("radio")->AddComponent<AudioSource>();
    radio->SetClip(Tone(1.0f));
    radio->SetIgnoreListenerVolume(true);
    radio->SetVolume(0.8f);
    source->SetVolume(0.8f);
    AudioListener::SetVolume(0.5f);
    source->Play();
    radio->Play();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.5f);
    EXPECT_FLOAT_EQ(source->outputGain(), 0.4f);
    EXPECT_FLOAT_EQ(radio->outputGain(), 0.8f);

    AudioListener::SetVolume(2.0f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    AudioListener::SetVolume(0.25f);
    EXPECT_FLOAT_EQ(source->outputGain(), 0.2f) << "a playing source follows the master volume";
    EXPECT_FLOAT_EQ(radio->outputGain(), 0.8f);
    radio->SetIgnoreListenerVolume(false);
    EXPECT_FLOAT_EQ(radio->outputGain(), 0.2f);
}

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsItsSources) {
    auto* second = object->AddComponent<AudioSource>();
    second->SetClip(Tone(1.0f));
    source->Play();
    second->PlayDelayed(0.1f);
    // Long enough for the delayed source to have started, so both are playing when the object is
    // switched off.
    Seconds(0.2f);
    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(second->isPlaying());
    Seconds(0.2f);
    // Reactivation must not resume what deactivation stopped: the sources stay silent and the
    // position stays at 0.
    object->SetActive(true);
    Seconds(0.1f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);

    source->SetEnabled(false);
    source->Play();
    EXPECT_FALSE(source->isPlaying()) << "a disabled source cannot play";
}

TEST_F(AudioSourceTest, ASourceWithoutAudioSystemPlaysNothingAndSaysSo) {
    // The fixture's engine goes first, so that the new object belongs to the bare one. No
    // AudioSystem is installed on that engine, and Play has to cope by logging and staying
    // stopped.
    engine.reset();
    Engine bare;
    LogErrors errors;
    auto* lonely = GameObject::Create("lonely")->AddComponent<AudioSource>();
    lonely->SetClip(Tone(0.5f));
    lonely->Play();
    EXPECT_FALSE(lonely->isPlaying());
    EXPECT_TRUE(errors.Contains("no AudioSystem"));
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled) {
    auto* go = GameObject::Create("music");
    // The object is inactive while the source is added and configured, so the clip and the flag
    // are in place when activation enables it.
    go->SetActive(false);
    auto* music = go->AddComponent<AudioSource>();
    music->SetClip(Tone(1.0f));
    music->SetPlayOnAwake(true);
    EXPECT_FALSE(music->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioSourceTest, FiltersAndReverbZonesFollowTheirEnabledState) {
    auto* filter = object->AddComponent<AudioLowPassFilter>();
    filter->SetCutoffFrequency(50000.0f);
    // 22000 is the upper limit of the cutoff, so 50000 is brought down to it.
    EXPECT_FLOAT_EQ(filter->cutoffFrequency(), 22000.0f);
    filter->SetCutoffFrequency(800.0f);
    EXPECT_TRUE(filter->filtering());
    filter->SetEnabled(false);
    EXPECT_FALSE(filter->filtering());

    auto* zoneObject = GameObject::Create("tunnel");
    auto* zone = zoneObject->AddComponent<AudioReverbZone>();
    // A zone counts from the moment it is added, without a frame. It stops counting in three ways,
    // each checked here: disabled, on an inactive object, or destroyed.
    EXPECT_TRUE(audio->reverbActive());
    zone->SetEnabled(false);
    EXPECT_FALSE(audio->reverbActive());
    zone->SetEnabled(true);
    zoneObject->SetActive(false);
    EXPECT_FALSE(audio->reverbActive());
    zoneObject->SetActive(true);
    EXPECT_TRUE(audio->reverbActive());
    // Destroyed while active, so the zone itself has to withdraw from the audio system; otherwise
    // the reverb would stay on with no zone left.
    DestroyImmediate(zoneObject);
    EXPECT_FALSE(audio->reverbActive());
}

}  // namespace
