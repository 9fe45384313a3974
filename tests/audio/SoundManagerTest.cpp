// The sound table, the ball's surface sounds, the music behind a door and the
// camera's ambience loop.

#include <gtest/gtest.h>

#include <set>

#include "AudioFixture.h"
#include "audio/BallSoundController.h"
#include "audio/CameraSoundController.h"
#include "audio/SomaMusicController.h"
#include "hole/common/Tags.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioLowPassFilter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "progression/GamePrefManager.h"
#include "ui/DontDestroyCanvas.h"

using namespace platform;

namespace {

class SoundManagerTest : public AudioFixture {};

// Records what a volume subscription delivers. It starts at -1, which is no volume, so a listener
// that was never called cannot look like one that heard 0.
struct Listener {
    float heard = -1.0f;
    int calls = 0;
    void OnVolume(float v) {
        heard = v;
        ++calls;
    }
};

TEST_F(SoundManagerTest, LooksUpTheFirstRowAndNamesAMissingOne) {
    SoundManager* m = MakeManager();
    // Two rows for one sound and none for the other: the lookup has to stop at the first match,
    // and an absent row has to give no clip and an error with its name.
    m->clips = {{SoundType::BarrelHit, "BarrelHit"}, {SoundType::BarrelHit, "TankHit"}};
    audiotest::LogErrors errors;
    auto clip = SoundManager::GetClip(SoundType::BarrelHit);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "BarrelHit");
    EXPECT_FALSE(SoundManager::GetClip(SoundType::TankHit));
    EXPECT_TRUE(errors.Contains("CLIP NOT FOUND TankHit"));
}

// Goes by the enumeration and not by the table, so a sound added without a row is found.
TEST_F(SoundManagerTest, TheBankTableCoversEverySound) {
    MakeManager();
    audiotest::LogErrors errors;
    for (size_t i = 0; i < kSoundTypeCount; ++i)
        EXPECT_TRUE(SoundManager::GetClip(static_cast<SoundType>(i))) << SoundTypeName(static_cast<SoundType>(i));
    EXPECT_FALSE(errors.Contains("CLIP NOT FOUND"));
}

// The static calls have to cope with no instance. Only SetVolume has an effect then, since it
// writes the preference and the listener's volume without needing a manager.
TEST_F(SoundManagerTest, WithoutAManagerNothingPlaysButTheVolumeIsStillStored) {
    ASSERT_FALSE(SoundManager::instance);
    EXPECT_FALSE(SoundManager::GetClip(SoundType::MenuButton1));
    SoundManager::PlayClip(SoundType::MenuButton1, false);
    SoundManager::DestroySoundManager();
    SoundManager::SetVolume(0.3f);
    EXPECT_FLOAT_EQ(GamePrefManager::GetSoundVol(), 0.3f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.3f);
}

TEST_F(SoundManagerTest, TakesTheStoredVolumeAndTellsItsListeners) {
    // Stored before the manager exists, because the manager applies the preference as it wakes.
    GamePrefManager::SetSoundVol(0.4f);
    SoundManager* m = MakeManager();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.4f);
    Listener a, b;
    SoundManager::AddToVolChange(&a, &Listener::OnVolume);
    SoundManager::AddToVolChange(&b, &Listener::OnVolume);
    // Removal goes by object and method together, so taking out a leaves b subscribed although
    // both use the same method. The count of 1 at the end confirms it.
    SoundManager::RemoveToVolChange(&a, &Listener::OnVolume);
    SoundManager::SetVolume(0.9f);
    EXPECT_EQ(a.calls, 0);
    EXPECT_FLOAT_EQ(b.heard, 0.9f);
    EXPECT_FLOAT_EQ(GamePrefManager::GetSoundVol(), 0.9f);
    EXPECT_EQ(m->VolumeChange.Count(), 1u);
}

TEST_F(SoundManagerTest, MenuClicksPlayOnTheManagersOwnSource) {
    SoundManager* m = MakeManager();
    SoundManager::PlayClip(SoundType::MenuButton2, false);
    ASSERT_TRUE(m->source);
    ASSERT_TRUE(m->source->clip());
    EXPECT_EQ(m->source->clip()->name(), "MenuButton2");
    EXPECT_TRUE(m->source->isPlaying());
    EXPECT_FALSE(m->source->loop());
}

// The first manager keeps the instance both against a rival and across a scene load. Only
// DestroySoundManager removes it.
TEST_F(SoundManagerTest, ASecondManagerDestroysItselfAndTheFirstSurvivesSceneLoads) {
    data->AddScene("Next");
    Application::SetAssetsDir(data->path + "/assets");
    SoundManager* first = MakeManager("First");
    MakeManager("Second");
    // Gives the second manager's destruction a frame to take effect before the managers are
    // counted.
    Frames(1);
    EXPECT_EQ(engine->FindObjectsOfType<SoundManager>(true).size(), 1u);
    EXPECT_EQ(SoundManager::instance.get(), first);
    SceneManager::LoadScene("Next");
    Frames(2);
    EXPECT_EQ(SoundManager::instance.get(), first);
    SoundManager::DestroySoundManager();
    EXPECT_FALSE(SoundManager::instance);
    EXPECT_TRUE(engine->FindObjectsOfType<SoundManager>(true).empty());
}

// The old manager has to be gone before the menu's wakes, or the new one would destroy itself as a
// second. The different object names show which of the two is left.
TEST_F(SoundManagerTest, AGameResetLeavesOneFreshManager) {
    // "Menu" brings its own manager, as the real one does.
    std::filesystem::create_directories(data->path + "/assets/scenes");
    std::ofstream(data->path + "/assets/scenes/Menu.json")
        << R"({"objects": [{"name": "SoundManager", "components": [{"type": "SoundManager"}]}]})";
    Application::SetAssetsDir(data->path + "/assets");
    MakeManager("OldManager");
    GameObject::Create("Canvas")->AddComponent<DontDestroyCanvas>();
    Frames(1);
    DontDestroyCanvas::ResetingGame();
    Frames(2);
    auto managers = engine->FindObjectsOfType<SoundManager>(true);
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_EQ(managers[0]->gameObject()->name, "SoundManager");
    EXPECT_EQ(SoundManager::instance.get(), managers[0]);
}

// The ball's sounds, by what it hit and how fast.
class BallSounds : public AudioFixture {
protected:
    // Two sources let the ground thud and the surface's own sound play at once. Collision sounds
    // are switched on here because Collided plays nothing while they are off.
    void SetUp() override {
        AudioFixture::SetUp();
        MakeManager();
        auto* go = GameObject::Create("Ball");
        primary = go->AddComponent<AudioSource>();
        secondary = go->AddComponent<AudioSource>();
        sounds = go->AddComponent<BallSoundController>();
        sounds->primaryAudioSource = primary;
        sounds->secondaryAudioSource = secondary;
        sounds->SetEnableCollisionSound(true);
    }
    // Gives an empty string for a source that is not playing, which is how the table writes "no
    // sound".
    static std::string ClipOf(AudioSource* s) {
        return s->isPlaying() && s->clip() ? s->clip()->name() : "";
    }
    AudioSource* primary = nullptr;
    AudioSource* secondary = nullptr;
    BallSoundController* sounds = nullptr;
};

// The thud plays at a tenth of the speed, up to 1: 2.5 gives 0.25 and 15 gives 1.0. Tank, dumpster
// and container use the same scale, while the other surfaces with a sound use a fifth, so a barrel
// hit at 2 plays at 0.4 and at 8 reaches the limit of 1.0.
TEST_F(BallSounds, EachSurfaceHasItsSoundAndLevel) {
    struct Case {
        const char* tag;
        float speed;
        float groundVolume;
        const char* clip;  // on the primary source; "" = none
        float volume;
        float pitch;
    };
    const Case cases[] = {
        {"", 4.0f, 0.4f, "", 0.0f, 1.0f},
        {"Untagged", 4.0f, 0.4f, "", 0.0f, 1.0f},
        {Tags::GROUND, 0.5f, 0.1f, "", 0.0f, 1.0f},
        {Tags::BARREL, 8.0f, 0.8f, "BarrelHit", 1.0f, 1.0f},
        {Tags::BARREL, 2.0f, 0.2f, "BarrelHit", 0.4f, 1.0f},
        {Tags::TANK, 15.0f, 1.0f, "TankHit", 1.0f, 1.0f},
        {Tags::TANK, 5.0f, 0.5f, "TankHit", 0.5f, 1.0f},
        {Tags::DUMPSTER, 3.0f, 0.3f, "DumpsterHit", 0.3f, 1.0f},
        {Tags::METALCONTAINER, 3.0f, 0.3f, "MetalContanerHit", 0.3f, 1.0f},
        {Tags::PITCHED_BALCONY_HIT, 2.5f, 0.25f, "BallHitBallcony", 0.5f, 2.5f},
        {Tags::REDCAR, 2.5f, 0.25f, "RedCarHit", 0.5f, 1.0f},
        {Tags::BALCONYFENCE, 1.0f, 0.1f, "BallHitBallcony", 0.2f, 1.0f},
        {Tags::BILBOARD, 1.0f, 0.1f, "BallHitsBilboard", 0.2f, 1.0f},
        {Tags::BOX, 1.0f, 0.1f, "BallHitsCardboard", 0.2f, 1.0f},
        {Tags::PIPE, 1.0f, 0.1f, "BallHitPipe", 0.2f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " at " + std::to_string(c.speed));
        // Both sources are stopped first, so a clip left from the row before cannot pass for this
        // row's sound.
        primary->Stop();
        secondary->Stop();
        sounds->Collided(c.tag, c.speed);
        EXPECT_EQ(ClipOf(secondary), "BallHitGround");
        EXPECT_FLOAT_EQ(secondary->volume(), c.groundVolume);
        EXPECT_EQ(ClipOf(primary), c.clip);
        // Without a clip the primary source may still hold an earlier row's volume and pitch, so
        // these are compared only when one plays.
        if (*c.clip) {
            EXPECT_NEAR(primary->volume(), c.volume, 1e-6f);
            EXPECT_FLOAT_EQ(primary->pitch(), c.pitch);
            EXPECT_FALSE(primary->loop());
        }
    }
}

TEST_F(BallSounds, SilentWhileCollisionSoundsAreOff) {
    sounds->SetEnableCollisionSound(false);
    sounds->Collided(Tags::BARREL, 8.0f);
    EXPECT_FALSE(primary->isPlaying());
    EXPECT_FALSE(secondary->isPlaying());
}

// Both kinds of cup start their own clip at full volume and cut it off when the ball leaves. Water
// is a trigger without a sound here, and PlayBallHit shares the primary source.
TEST_F(BallSounds, TheCupPlaysOnEntryAndStopsOnTheWayOut) {
    for (auto [tag, clip] : {std::pair{Tags::HOLE, "BallInHole"}, std::pair{Tags::HOLE_WC, "BallLandsInToiled"}}) {
        sounds->EnteredTrigger(tag);
        EXPECT_EQ(ClipOf(primary), clip);
        EXPECT_FLOAT_EQ(primary->volume(), 1.0f);
        sounds->LeftTrigger(tag);
        EXPECT_FALSE(primary->isPlaying());
    }
    sounds->EnteredTrigger(Tags::WATER);
    EXPECT_FALSE(primary->isPlaying());
    sounds->PlayBallHit();
    EXPECT_EQ(ClipOf(primary), "RurevBallHit");
}

// Music behind a door, with a source and a filter of its own.
class DoorMusic : public AudioFixture {
protected:
    // The volume of 0.2 and the cutoff of 600 set before activation are the quiet state that the
    // controller returns to. The tone lasts 80 s, longer than the latest starting point of 65 s
    // that the test allows.
    void SetUp() override {
        AudioFixture::SetUp();
        auto* go = GameObject::Create("Soma");
        go->SetActive(false);
        source = go->AddComponent<AudioSource>();
        source->SetClip(audiotest::Tone(80.0f));
        source->SetLoop(true);
        source->SetVolume(0.2f);
        filter = go->AddComponent<AudioLowPassFilter>();
        filter->SetCutoffFrequency(600.0f);
        music = go->AddComponent<SomaMusicController>();
        music->maxVolume = 0.9f;
        music->maxCuttOff = 20000.0f;
        go->SetActive(true);
        source->Play();
        Frames(1);
    }
    // Compares exactly, because a finished switch has to land on the stored values and not just
    // close to them.
    bool Quiet() const {
        return source->volume() == 0.2f && filter->cutoffFrequency() == 600.0f && filter->enabled();
    }
    // At full volume the filter is switched off as well as opened, so the music is not filtered at
    // all.
    bool Loud() const {
        return source->volume() == 0.9f && filter->cutoffFrequency() == 20000.0f && !filter->enabled();
    }
    AudioSource* source = nullptr;
    AudioLowPassFilter* filter = nullptr;
    SomaMusicController* music = nullptr;
};

TEST_F(DoorMusic, OpensLoudClosesQuietAndStaysLoudOnceTheGlassBreaks) {
    // The music starts somewhere from 42 s to 65 s into the clip instead of at its beginning.
    EXPECT_GE(source->time(), 42.0f);
    EXPECT_LE(source->time(), 65.0f);
    music->OpenDoor();
    // Opening starts at once: after 0.25 s the volume is between the two levels, and by 0.6 s it
    // is fully loud.
    Seconds(0.25f);
    EXPECT_GT(source->volume(), 0.2f);
    EXPECT_LT(source->volume(), 0.9f);
    Seconds(0.35f);
    EXPECT_TRUE(Loud());

    music->CloseDoor();
    Seconds(1.1f);
    EXPECT_TRUE(Loud()) << "the quiet switch waits 1.2 s";
    // Now 1.8 s after closing: the 1.2 s wait is over and the switch has had 0.6 s to finish.
    Seconds(0.7f);
    EXPECT_TRUE(Quiet());

    // Broken glass makes the music loud by itself, from the quiet state and with the door closed.
    // Closing the door afterwards has no effect, and two seconds would be enough for both the wait
    // and the switch.
    music->GlassBroken();
    Seconds(0.6f);
    EXPECT_TRUE(Loud());
    music->CloseDoor();
    Seconds(2.0f);
    EXPECT_TRUE(Loud());

    // The reset works at once, with no frame in between, and clears the broken glass so that the
    // door counts again.
    music->ResetState();
    EXPECT_TRUE(Quiet());
    EXPECT_FALSE(music->glassBroken);
    music->CloseDoor();
    Seconds(2.0f);
    EXPECT_TRUE(Quiet());
}

TEST_F(DoorMusic, AResetStopsASwitchUnderWay) {
    music->OpenDoor();
    Seconds(0.2f);
    music->ResetState();
    // If the opening were still running, this much time would carry it all the way to loud, so
    // being quiet here shows that it was stopped.
    Seconds(0.6f);
    EXPECT_TRUE(Quiet());
}

class CameraAmbience : public AudioFixture {};

// Collects ninety clips and cuts them into thirty groups of three. The groups have to line up with
// the controller's own cycles, so listening starts with the first clip it plays.
TEST_F(CameraAmbience, EachCycleOfThreePlaysEveryClipOnce) {
    MakeManager();
    auto* cam = GameObject::Create("Camera")->AddComponent<CameraSoundController>();
    Frames(1);
    ASSERT_TRUE(cam->source());
    std::vector<std::string> heard;
    for (int played = 0; played < 90; ++played) {
        ASSERT_TRUE(cam->source()->clip());
        heard.push_back(cam->source()->clip()->name());
        // Skip to the end of the clip instead of sitting through it.
        cam->source()->Stop();
        // In this frame the controller finds its source stopped and starts the next clip.
        Frames(1);
    }
    for (size_t cycle = 0; cycle < 30; ++cycle) {
        // A set drops repeats, so a clip played twice in a cycle would leave fewer than three
        // names and fail the comparison.
        std::set<std::string> names(heard.begin() + cycle * 3, heard.begin() + cycle * 3 + 3);
        EXPECT_EQ(names, (std::set<std::string>{"Ambient1", "Ambient2", "Ambient3"})) << "cycle " << cycle;
    }
    // Three clips can be ordered in six ways. A single order over all thirty cycles would mean
    // that the clips are not shuffled again between them.
    std::set<std::vector<std::string>> orders;
    for (size_t cycle = 0; cycle < 30; ++cycle)
        orders.insert({heard.begin() + cycle * 3, heard.begin() + cycle * 3 + 3});
    EXPECT_GT(orders.size(), 1u) << "the order changes between cycles";
}

}  // namespace
