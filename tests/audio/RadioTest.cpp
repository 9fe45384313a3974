// The radio across reception changes, its buttons, its stored position, and
// the main menu's music player.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "AudioFixture.h"
#include "audio/ButtonForRadio.h"
#include "audio/ButtonVolRadio.h"
#include "audio/RadioPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Slider.h"
#include "progression/GamePrefManager.h"

using namespace platform;

namespace {

// Drives a radio from MakeRadio through simulated frames. The pointer is raw and has to be set
// again after each TearDown and SetUp, which the table tests call by hand to give every row a
// fresh world.
class RadioTest : public AudioFixture {
public:
    using SilentAudio::Seconds;
    // Asks whether the two noise sources have stopped, which is stricter than finding them at
    // volume 0.
    bool NoiseSilent() const {
        return !radio->interfirenceSource->isPlaying() && !radio->interfirenceSource2->isPlaying();
    }
    Radio* radio = nullptr;
};

// The preferences have to be stored before MakeRadio, because the radio takes its volume and place
// from them as it wakes.
TEST_F(RadioTest, StartsArmedSilentAndPausedAtTheStoredPlace) {
    GamePrefManager::SetRadioTime(33.0f);
    GamePrefManager::SetRadioVol(0.5f);
    radio = MakeRadio();
    EXPECT_TRUE(radio->RadioEnabled());
    EXPECT_FALSE(radio->ConnectionLost());
    EXPECT_FLOAT_EQ(radio->radioVolume(), 0.5f);
    EXPECT_TRUE(radio->Paused());
    // radioVolume() is the level the radio will fade up to, while the source itself stays at 0
    // until StartRadio.
    EXPECT_FLOAT_EQ(radio->radioSource->volume(), 0.0f);
    EXPECT_NEAR(radio->Position(), 33.0f, 0.01f);
    EXPECT_TRUE(radio->radioSource->ignoreListenerVolume());
    EXPECT_TRUE(radio->interfirenceSource->ignoreListenerVolume());
    for (AudioSource* source : {radio->radioSource.get(), radio->interfirenceSource.get(),
                                radio->interfirenceSource2.get()})
        EXPECT_TRUE(source->bypassReverbZones()) << source->gameObject()->name;
    radio->StartRadio();
    // The fade-in takes half a second: after 0.25 s the source is halfway to 0.5, at 0.25, and by
    // 0.55 s it has reached 0.5 exactly.
    Seconds(0.25f);
    EXPECT_NEAR(radio->radioSource->volume(), 0.25f, 0.02f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(radio->radioSource->volume(), 0.5f);
    EXPECT_FALSE(radio->Paused());
    // A second radio leaves the first in charge.
    MakeRadio();
    EXPECT_EQ(Radio::instance.get(), radio);
}

// Each row acts on a radio that has played for a second, then checks where the source, the radio's
// flags and the stored preferences settle.
TEST_F(RadioTest, ReceptionAndTheControls) {
    struct Case {
        const char* what;
        // Takes the fixture as an argument, so the rows need no capture of it. Seconds is public
        // in RadioTest because a call through a RadioTest reference would not pass protected
        // access from a test's derived class.
        std::function<void(RadioTest&)> act;
        bool playing;
        float volume;  // the broadcast's level at the end
        bool lost;
        bool enabled;
        // A fresh store gives 0.28, so rows that expect 0.28 also show that the action left the
        // stored volume alone.
        float stored;  // RADIO_VOL
        // Covers only the frames after act returns. A noise burst lasts at most 2.5 s, so one that
        // ran out during a row's own 3 s wait does not count here.
        bool noiseHeard;
    };
    // The object stays inactive until soundVol is set, so the control has its slider when it
    // wakes. Moving the slider is then the only input.
    auto slider = [](RadioTest& t, float v) {
        auto* go = GameObject::Create("RadioVolume");
        go->SetActive(false);
        auto* s = go->AddComponent<Slider>();
        go->AddComponent<ButtonVolRadio>()->soundVol = s;
        go->SetActive(true);
        s->SetValue(v);
        t.Seconds(0.1f);
    };
    // The player's on/off button, and time for its fade.
    auto off = [](RadioTest& t) {
        GameObject::Create("RadioButton")->AddComponent<ButtonForRadio>()->TurnRadioOnOff();
        t.Seconds(1.0f);
    };
    const Case cases[] = {
        {"off, reception lost and regained",
         [off](RadioTest& t) {
             // A radio the player switched off stays off when reception comes back, and neither
             // change makes noise.
             off(t);
             t.radio->StopWithInterfirence();
             t.Seconds(3.0f);
             t.radio->StartWithInterfirence();
         },
         false, 0.0f, false, false, 0.28f, false},
        {"on, reception lost", [](RadioTest& t) { t.radio->StopWithInterfirence(); }, false, 0.0f, true, true,
         0.28f, true},
        {"on, reception lost and regained",
         [](RadioTest& t) {
             t.radio->StopWithInterfirence();
             t.Seconds(3.0f);
             t.radio->StartWithInterfirence();
         },
         true, 0.28f, false, true, 0.28f, true},
        {"slider with the radio off and reception",
         [slider, off](RadioTest& t) {
             // Moving the slider switches a radio that is off back on, so this row ends playing at
             // 0.6 with the enabled flag set.
             off(t);
             slider(t, 0.6f);
         },
         true, 0.6f, false, true, 0.6f, false},
        {"slider without reception",
         [slider](RadioTest& t) {
             // With no reception the slider stores 0.5 and sets the source's level, but playback
             // waits for the signal.
             t.radio->StopWithInterfirence();
             t.Seconds(3.0f);
             slider(t, 0.5f);
         },
         false, 0.5f, true, true, 0.5f, false},
        {"button without reception",
         [](RadioTest& t) {
             // The button does nothing while reception is lost: the radio stays enabled and the
             // stored volume stays at 0.28.
             t.radio->StopWithInterfirence();
             t.Seconds(3.0f);
             GameObject::Create("RadioButton")->AddComponent<ButtonForRadio>()->TurnRadioOnOff();
         },
         false, 0.0f, true, true, 0.28f, false},
        {"button switches off", off,
         false, 0.0f, false, false, 0.28f, false},
        {"volume 0 loses reception without noise",
         [](RadioTest& t) {
             t.radio->SetRadioVolume(0.0f);
             t.radio->StopWithInterfirence();
         },
         false, 0.0f, true, true, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Preferences written by one row would otherwise be read by the next row's radio, so the
        // store and the engine are both made anew.
        TearDown();
        SetUp();
        radio = MakeRadio();
        radio->StartRadio();
        // One second is longer than the half-second fade-in, so every action starts from a steady
        // level.
        Seconds(1.0f);
        bool noise = false;
        c.act(*this);
        // Four seconds at 60 frames a second, enough for a whole burst and any fade to finish. The
        // noise is sampled on every frame because it is over again by the time the final checks
        // run.
        for (int i = 0; i < 240; ++i) {
            Frames(1);
            noise = noise || (radio->interfirenceSource2->isPlaying() && radio->interfirenceSource2->volume() > 0.0f);
        }
        EXPECT_EQ(!radio->Paused(), c.playing);
        // Without reception the slider's volume sits on the paused source.
        EXPECT_NEAR(radio->radioSource->volume(), c.volume, 1e-4f);
        EXPECT_EQ(radio->ConnectionLost(), c.lost);
        EXPECT_EQ(radio->RadioEnabled(), c.enabled);
        EXPECT_EQ(GamePrefManager::IsRadioOn(), c.enabled);
        EXPECT_NEAR(GamePrefManager::GetRadioVol(), c.stored, 1e-6f);
        EXPECT_EQ(noise, c.noiseHeard);
        EXPECT_TRUE(NoiseSilent());
    }
}

// The volume changes 0.2 s into the fade. The new value has to replace the fade's target, or the
// running fade would finish at the level it started out for.
TEST_F(RadioTest, ASliderMovedDuringAFadeInIsWhereItEnds) {
    radio = MakeRadio();
    radio->StartRadio();
    Seconds(0.2f);
    radio->SetRadioVolume(0.9f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(radio->radioSource->volume(), 0.9f);
}

TEST_F(RadioTest, TheNoiseBurstFollowsItsTimeline) {
    // At 60 frames a second: rise over 1 s, hold 0.5 s, then fall; coming
    // back from half the level in half the time.
    struct Point {
        float at;
        float b;
    };
    struct Variant {
        bool stop;
        std::vector<Point> points;
        float silentAfter;
    };
    // When stopping, the fall runs from 1.5 s to 2.5 s, so the level is 0.5 at 2.0 s and 0.1 at
    // 2.4 s. When starting, it drops from 1.0 to 0.5 at 1.5 s and is gone by 2.0 s, which gives
    // 0.25 at 1.75 s. Silence is checked 0.1 s after each end.
    const Variant variants[] = {
        {true, {{0.5f, 0.5f}, {1.2f, 1.0f}, {1.45f, 1.0f}, {2.0f, 0.5f}, {2.4f, 0.1f}}, 2.6f},
        {false, {{0.5f, 0.5f}, {1.2f, 1.0f}, {1.45f, 1.0f}, {1.75f, 0.25f}}, 2.1f},
    };
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.stop ? "stop" : "start");
        TearDown();
        SetUp();
        radio = MakeRadio();
        if (v.stop)
            radio->StopWithInterfirence();
        else
            radio->StartWithInterfirence();
        float now = 0.0f;
        for (const Point& p : v.points) {
            // Steps whole frames up to the sample point. The small tolerance keeps rounding in the
            // summed frame times from adding one frame too many.
            for (; now + 1e-4f < p.at; now += audiotest::kFrame) Frames(1);
            EXPECT_NEAR(radio->interfirenceSource2->volume(), p.b, 0.04f) << "at " << p.at;
            // The first noise source follows the same curve at half the level of the second.
            EXPECT_NEAR(radio->interfirenceSource->volume(), 0.5f * p.b, 0.02f) << "at " << p.at;
            EXPECT_TRUE(radio->interfirenceSource->isPlaying());
        }
        for (; now < v.silentAfter; now += audiotest::kFrame) Frames(1);
        EXPECT_TRUE(NoiseSilent());
        // The level has to end at 0 as well, not just the playback, so nothing is left over for
        // the next burst.
        EXPECT_FLOAT_EQ(radio->interfirenceSource2->volume(), 0.0f);
    }
}

// Covers both directions: quitting writes the position, and a new radio turns whatever the store
// holds into a place inside the clip.
TEST_F(RadioTest, ThePositionSurvivesAQuit) {
    radio = MakeRadio();
    const float length = radio->radioSource->clip()->length();
    radio->StartRadio();
    Seconds(5.0f);
    const float played = radio->Position();
    EXPECT_NEAR(played, 5.0f, 0.1f);
    engine->SendApplicationQuit();
    EXPECT_NEAR(GamePrefManager::GetRadioTime(), played, 0.05f);

    struct Stored {
        float value;
        float expected;
    };
    // A position past the end wraps round, so length + 12 starts at 12 s. Negative, NaN and
    // infinite values have no place in the clip and start at 0.
    const Stored stored[] = {
        {played, played},
        {length + 12.0f, 12.0f},
        {-3.0f, 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {std::numeric_limits<float>::infinity(), 0.0f},
    };
    for (const Stored& s : stored) {
        SCOPED_TRACE(s.value);
        // A new run: the store reopened from disk, a fresh engine and a new radio.
        engine.reset();
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(data->path + "/data"));
        engine = std::make_unique<Engine>();
        audio = AudioSystem::Install(*engine);
        // Has to come after the store is reopened and before MakeRadio, which reads the value as
        // the radio wakes.
        GamePrefManager::SetRadioTime(s.value);
        radio = MakeRadio();
        EXPECT_NEAR(radio->Position(), s.expected, 0.05f);
    }
}

// The radio writes the store only for what moved: an untouched store keeps
// the player's values even where this run could not read them.
TEST_F(RadioTest, WhatDidNotChangeIsNotWrittenBack) {
    struct Case {
        const char* what;
        std::function<void(Radio&)> act;
        float volume;  // the broadcast's level afterwards
        // Store changes counted from the action through the quit. Playing for a second gives 1,
        // since the position moved and the volume did not.
        uint64_t writes;
    } cases[] = {
        {"armed, then the game quits", [](Radio&) {}, 0.0f, 0},
        {"the stored volume set again", [](Radio& r) { r.SetRadioVolume(0.4f); }, 0.4f, 0},
        {"a new volume", [](Radio& r) { r.SetRadioVolume(0.6f); }, 0.6f, 1},
        {"stopped while paused", [](Radio& r) { r.StopRadio(); }, 0.0f, 0},
        {"played, then the game quits", [this](Radio& r) { r.StartRadio(); Seconds(1.0f); }, 0.4f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GamePrefManager::SetRadioVol(0.4f);
        GamePrefManager::SetRadioTime(20.0f);
        radio = MakeRadio();
        // Taken after the setup's own writes and after the radio has woken, so those do not count
        // against the row.
        const uint64_t before = PlayerPrefs::LastChange();
        c.act(*radio);
        EXPECT_NEAR(radio->radioSource->volume(), c.volume, 1e-4f);
        radio->OnApplicationQuit();
        EXPECT_EQ(PlayerPrefs::LastChange() - before, c.writes);
        // The old radio has to be gone at once, or the next row's radio would be a second one and
        // would not take charge.
        DestroyImmediate(radio->gameObject());
    }
}

// The position is stored the moment StopRadio is called, but the source plays on while it fades
// out for half a second. That is why it ends near at + 0.5 while the store holds at.
TEST_F(RadioTest, StoppingStoresWhereItStopped) {
    radio = MakeRadio();
    radio->StartRadio();
    Seconds(3.0f);
    const float at = radio->Position();
    radio->StopRadio();
    EXPECT_NEAR(GamePrefManager::GetRadioTime(), at, 1e-3f);
    Seconds(1.0f);
    EXPECT_TRUE(radio->Paused());
    EXPECT_NEAR(radio->Position(), at + 0.5f, 0.05f);
}

class MusicPlayer : public AudioFixture {
protected:
    // Songs and source are set while the object is inactive, so the player finds them when it
    // wakes. After the one frame songIndexes is filled and current is valid.
    RadioPlayer* MakePlayer(std::vector<std::string> songs) {
        auto* go = GameObject::Create("RadioPlayer");
        go->SetActive(false);
        player = go->AddComponent<RadioPlayer>();
        player->audioSource = go->AddComponent<AudioSource>();
        player->songs = std::move(songs);
        go->SetActive(true);
        Frames(1);
        return player;
    }
    // Gives an empty string when nothing plays, so tests can compare names without checking for a
    // missing clip first.
    std::string Playing() const {
        auto* s = player->audioSource.get();
        return s->isPlaying() && s->clip() ? s->clip()->name() : "";
    }
    RadioPlayer* player = nullptr;
};

const std::vector<std::string> kSongs = {"Ashes on the Green", "Jet Pack Lullaby", "Last Station Waltz"};

TEST_F(MusicPlayer, ShufflesIntoAPermutationAndWalksIt) {
    MakePlayer(kSongs);
    // Sorts a copy, because the player's own order is still needed for the walk below.
    std::vector<int> order = player->songIndexes;
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    player->Play();
    EXPECT_EQ(Playing(), kSongs[static_cast<size_t>(player->songIndexes[0])]);
    player->PlayNext();
    EXPECT_EQ(Playing(), kSongs[static_cast<size_t>(player->songIndexes[1])]);
    // From place 1 the first step back reaches 0 and the second wraps round to 2, the last of
    // three.
    player->PlayPrev();
    player->PlayPrev();
    EXPECT_EQ(player->current, 2);
    EXPECT_EQ(Playing(), kSongs[static_cast<size_t>(player->songIndexes[2])]);
    EXPECT_EQ(PlayerPrefs::GetString("shouldBePlaying"), "true");
    player->Pause();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(PlayerPrefs::GetString("shouldBePlaying"), "false");
}

// With a single song, next and previous lead back to the same index. A time under 0.1 s after two
// seconds of play shows that the song was started again and not left running.
TEST_F(MusicPlayer, OneSongRestartsOnNextAndPrevious) {
    MakePlayer({kSongs[0]});
    player->Play();
    Seconds(2.0f);
    player->PlayNext();
    EXPECT_EQ(Playing(), kSongs[0]);
    EXPECT_LT(player->audioSource->time(), 0.1f);
    Seconds(2.0f);
    player->PlayPrev();
    EXPECT_LT(player->audioSource->time(), 0.1f);
}

// The flag is cleared directly instead of through Pause, so the song still runs to its end and
// only the decision to move on is tested.
TEST_F(MusicPlayer, ASongThatEndsMovesOnOnlyWhilePlayingIsWanted) {
    for (bool wanted : {true, false}) {
        SCOPED_TRACE(wanted);
        TearDown();
        SetUp();
        MakePlayer(kSongs);
        player->Play();
        const std::string first = Playing();
        if (!wanted)
            player->shouldBePlaying = false;
        // Leaves 0.2 s of the song, so the half second that follows crosses its end.
        player->audioSource->SetTime(player->audioSource->clip()->length() - 0.2f);
        Seconds(0.5f);
        if (wanted) {
            EXPECT_NE(Playing(), "");
            EXPECT_NE(Playing(), first);
            EXPECT_EQ(player->current, 1);
        } else {
            EXPECT_EQ(Playing(), "");
            EXPECT_EQ(player->current, 0);
        }
    }
}

// An empty list has no index to wrap to, so each call has to return before it picks a song.
TEST_F(MusicPlayer, WithNoSongsNothingHappens) {
    MakePlayer({});
    player->Play();
    player->PlayNext();
    player->PlayPrev();
    Frames(3);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->current, 0);
}

}  // namespace
