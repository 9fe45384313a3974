// The golfer's sound table on the silent backend with the build's sound bank.
#include "GolferFixture.h"

using namespace golfer_test;

namespace {

// The table rows below are built before a fixture exists, so they name a source by this tag and
// SourceOf finds the live one later.
enum class Which { Primary, Secondary, LowPriority };

platform::AudioSource* SourceOf(GolferFixture& f, Which w) {
    switch (w) {
        case Which::Primary:
            return f.primary();
        case Which::Secondary:
            return f.secondary();
        case Which::LowPriority:
            return f.lowPriority();
    }
    // Reached only if w holds something other than the three enumerators.
    return nullptr;
}

}  // namespace

TEST(GolferSounds, EachEventPlaysItsClipWithItsSettings) {
    struct Case {
        const char* what;
        // Takes the controller as an argument because each row gets its own, created only inside
        // the loop.
        std::function<void(RurevSoundController&)> play;
        Which source;
        const char* clip;
        float volume;
        bool loop;
        float delay;
    };
    const Case cases[] = {
        {"idle", [](RurevSoundController& s) { s.PlayIdle(); }, Which::Primary, "RurevBreathe", 0.5f, true,
         0.0f},
        {"prepare", [](RurevSoundController& s) { s.PlayPrepareForShot(); }, Which::Secondary,
         "RurevBallPrepareToHit", 1.0f, false, 0.0f},
        {"strong swing", [](RurevSoundController& s) { s.PlaySwingToBallStrong(); }, Which::Primary,
         "RurevBallSwingStrong", 1.0f, false, 0.6f},
        {"medium swing", [](RurevSoundController& s) { s.PlaySwingToBallMedium(); }, Which::Primary,
         "RurevBallSwingPut", 1.0f, false, 0.9f},
        {"put swing", [](RurevSoundController& s) { s.PlaySwingToBallPut(); }, Which::Primary,
         "RurevBallSwingPut", 1.0f, false, 0.75f},
        {"low swing", [](RurevSoundController& s) { s.PlaySwingToBallLowAngle(); }, Which::Primary,
         "RurevBallSwingPut", 1.0f, false, 1.3f},
        {"walking", [](RurevSoundController& s) { s.PlayStartWalking(); }, Which::Primary, "RurevWalkingLoop",
         0.4f, true, 0.0f},
        {"flight", [](RurevSoundController& s) { s.PlayInFlight(); }, Which::Primary, "RurevFlightFlyingLoop",
         1.0f, true, 0.0f},
        {"landing", [](RurevSoundController& s) { s.PlayFlightLanding(); }, Which::Primary,
         "RurevFlightLanding", 1.0f, false, 0.5f},
        {"cheer", [](RurevSoundController& s) { s.PlayHappyAnim(); }, Which::Primary, "CheerAnimation", 1.0f,
         false, 0.0f},
    };
    for (const Case& c : cases) {
        // A fresh fixture per row, so a clip, volume or loop flag left by one row cannot satisfy
        // the next.
        GolferFixture f;
        c.play(*f.sound);
        platform::AudioSource* s = SourceOf(f, c.source);
        ASSERT_TRUE(s->clip()) << c.what;
        EXPECT_EQ(s->clip()->name(), c.clip) << c.what;
        EXPECT_FLOAT_EQ(s->volume(), c.volume) << c.what;
        EXPECT_EQ(s->loop(), c.loop) << c.what;
        EXPECT_TRUE(s->isPlaying()) << c.what;
        // isPlaying() is already true while a delayed clip waits, so time() is what tells waiting
        // from heard. The samples lie 0.05 s either side of the delay: the strong swing, due at
        // 0.6 s, is read at 0.55 s and 0.65 s.
        if (c.delay > 0.0f) {
            f.Seconds(c.delay - 0.05f);
            EXPECT_EQ(s->time(), 0.0f) << c.what << ": still waiting";
            f.Seconds(0.1f);
        } else {
            f.Frames(3);
        }
        EXPECT_GT(s->time(), 0.0f) << c.what << ": heard";
    }
}

TEST(GolferSounds, ThePowerToneRisesWithoutRestarting) {
    GolferFixture f;
    platform::AudioSource* s = f.lowPriority();
    f.sound->PlayGeiger(0.0f);
    ASSERT_TRUE(s->clip());
    EXPECT_EQ(s->clip()->name(), "RurevBallPowerMed");
    EXPECT_FLOAT_EQ(s->volume(), 0.2f);
    EXPECT_FLOAT_EQ(s->pitch(), 0.5f);
    EXPECT_FALSE(s->loop());
    // Playback has to move off zero first; otherwise the position check below would pass even for
    // a tone that restarted.
    f.Frames(6);
    const float position = s->time();
    EXPECT_GT(position, 0.0f);
    f.sound->PlayGeiger(1.0f);
    EXPECT_FLOAT_EQ(s->volume(), 0.7f);
    EXPECT_FLOAT_EQ(s->pitch(), 1.5f);
    // No frame has run since position was read, so a restart would show here as a smaller time.
    EXPECT_GE(s->time(), position);  // not restarted
    f.sound->StopGeiger();
    EXPECT_FALSE(s->isPlaying());
}

TEST(GolferSounds, AWalkReplacesAPendingSwingSoundAndStoppingEndsTheLoop) {
    GolferFixture f;
    platform::AudioSource* s = f.primary();
    f.sound->PlaySwingToBallLowAngle();
    f.Seconds(0.3f);
    f.sound->PlayStartWalking();
    EXPECT_EQ(s->clip()->name(), "RurevWalkingLoop");
    // By the end of this wait 0.3 + 1.5 = 1.8 s have passed since the swing call, so a swing sound
    // still pending would have taken the source back.
    f.Seconds(1.5f);  // past the swing sound's 1.3 s
    EXPECT_EQ(s->clip()->name(), "RurevWalkingLoop");
    EXPECT_TRUE(s->loop());
    f.sound->PlayStopWalking();
    EXPECT_FALSE(s->isPlaying());
    // Stopping clears the loop flag but leaves the walk's volume on the source.
    EXPECT_FALSE(s->loop());
    EXPECT_FLOAT_EQ(s->volume(), 0.4f);
    f.Seconds(0.5f);
    EXPECT_FALSE(s->isPlaying());
}

TEST(GolferSounds, AngerPicksEachOfTheFourGrunts) {
    GolferFixture f;
    std::set<std::string> heard;
    // The grunt varies between calls, hence so many: if the four are equally likely, 80 draws miss
    // one with a chance of about 4 × 0.75^80, below one in a billion. Comparing whole sets also
    // rejects a fifth clip.
    for (int i = 0; i < 80; ++i) {
        f.sound->PlayAngryAnim();
        heard.insert(f.primary()->clip()->name());
    }
    EXPECT_EQ(heard, (std::set<std::string>{"AngryAnimation", "AngryAnimation1", "AngryAnimation2",
                                            "AngryAnimation3"}));
}

TEST(GolferSounds, AClipMissingFromTheBankPlaysNothingAndSaysSo) {
    LogLines errors(QuillonStudio::Debug::LogLevel::Error);
    GolferFixture f;
    EXPECT_TRUE(SoundManager::GetClip(SoundType::Monster2Slurp));
    // The directory is set through a static call, not on the fixture, so it has to be put back
    // before the test ends.
    platform::Application::SetSoundDir((BuildDir() / "no-such-bank").string());
    EXPECT_FALSE(SoundManager::GetClip(SoundType::RurevBreathe));
    EXPECT_TRUE(errors.Contains("CLIP NOT FOUND RurevBreathe"));
    UseRepositoryAssets();
    EXPECT_TRUE(SoundManager::GetClip(SoundType::RurevBreathe));
    EXPECT_EQ(std::string(SoundTypeName(SoundType::RurevBallSwingPut)), "RurevBallSwingPut");
    // Together with the next check this pins the numbering: 54 names with the last value at 53
    // fits a count from 0 without gaps, so adding a sound means updating both.
    EXPECT_EQ(EnumNames(SoundType{}).size(), 54u);
    EXPECT_EQ(static_cast<int>(SoundType::Monster2Slurp), 53);
}
