/*
 * Plays songs through one audio source in a shuffled order and keeps the menu's texts, fills and
 * buttons in step with it. Start builds the shuffle in songIndexes, and current is a position in
 * that shuffle, not an index into songs. PlayNext and PlayPrev wrap the position and hand it to
 * PlayAt, which loads and starts the clip; Update shows the progress and moves on to the next
 * song. Play and Pause also store the wanted state in the preferences, from which Start reads it
 * back.
 */
#include "audio/RadioPlayer.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "audio/SoundManager.h"
#include "hole/common/TimeUtils.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/CircleFill.h"
#include "ui/HalfCircleFill.h"

CF_REGISTER_COMPONENT(RadioPlayer);

void RadioPlayer::Fields(platform::FieldVisitor& f) {
    FadePanel::Fields(f);
    f.Field("timer", timer);
    f.Field("visualTimer", visualTimer);
    f.Field("visualVolume", visualVolume);
    f.Field("albumName", albumName);
    f.Field("songName", songName);
    f.Field("volumeControl", volumeControl);
    f.Field("audioSource", audioSource);
    f.Field("songs", songs);
    f.Field("playButton", playButton);
    f.Field("pauseButton", pauseButton);
}

void RadioPlayer::Start() {
    if (audioSource)
        audioSource->SetBypassReverbZones(true);
    current = 0;
    shouldBePlaying = platform::PlayerPrefs::GetString(SHOULD_BE_PLAYING, "false") == "true";
    // Begins as 0, 1, 2 and so on, and the swaps below only reorder it, so each song keeps exactly
    // one position.
    songIndexes.resize(songs.size());
    std::iota(songIndexes.begin(), songIndexes.end(), 0);
    // Fisher–Yates on the game's seeded generator.
    for (int i = SongCount() - 1; i > 0; --i)
        std::swap(songIndexes[static_cast<size_t>(i)],
                  songIndexes[static_cast<size_t>(platform::Random::Range(0, i + 1))]);
}

void RadioPlayer::OnEnable() {
    if (!audioSource)
        return;
    // Picks up the song already on the source. An unknown name gives an index equal to
    // songs.size(), which the shuffle does not hold, so current stays as it was; the same happens
    // while songIndexes is empty.
    if (const auto& clip = audioSource->clip()) {
        auto song = std::find(songs.begin(), songs.end(), clip->name());
        auto at = std::find(songIndexes.begin(), songIndexes.end(), static_cast<int>(song - songs.begin()));
        if (song != songs.end() && at != songIndexes.end())
            current = static_cast<int>(at - songIndexes.begin());
        songDuration = clip->length();
    }
    ShowPlaying(audioSource->isPlaying());
    if (volumeControl)
        volumeControl->SetValueWithoutNotify(audioSource->volume());
    if (visualVolume)
        visualVolume->SetUp(audioSource->volume());
}

void RadioPlayer::Update() {
    if (!audioSource || songs.empty())
        return;
    if (audioSource->isPlaying()) {
        const float position = audioSource->time();
        if (visualTimer && songDuration > 0.0f)
            visualTimer->SetUp(position / songDuration);
        // The countdown is rounded to the nearest second and held at zero: 200.4 long at position
        // 63.2 leaves 137.2 and shows 137.
        if (timer)
            timer->text = TimeUtils::ConvertToHourMinSec(
                static_cast<int>(std::lround(std::max(songDuration - position, 0.0f))));
        if (albumName)
            albumName->text = "albumName ";
        if (songName && audioSource->clip())
            songName->text = audioSource->clip()->name();
        return;
    }
    // Moves on when the source is silent at time zero although play is wanted. Pause clears
    // shouldBePlaying, so a paused player does not skip ahead.
    if (audioSource->time() == 0.0f && shouldBePlaying) {
        PlayNext();
        ShowPlaying(true);
    }
}

// Expects a position from 0 to SongCount() - 1, which both callers ensure by taking the remainder.
// It leaves the buttons and the stored state alone.
void RadioPlayer::PlayAt(int position) {
    if (songs.empty() || !audioSource)
        return;
    current = position;
    audioSource->Stop();
    // Without a shuffle the first song is used, so an empty songIndexes is not indexed.
    const int song = songIndexes.empty() ? 0 : songIndexes[static_cast<size_t>(current)];
    audioSource->SetClip(platform::AudioClip::Find(songs[static_cast<size_t>(song)]));
    songDuration = audioSource->clip() ? audioSource->clip()->length() : 0.0f;
    audioSource->Play();
}

void RadioPlayer::PlayNext() {
    if (songs.empty())
        return;
    PlayAt((current + 1) % SongCount());
}

void RadioPlayer::PlayPrev() {
    if (songs.empty())
        return;
    // Adding the count first keeps the left side from going negative: with 5 songs, position 0
    // gives (0 - 1 + 5) % 5 = 4, the last one.
    PlayAt((current - 1 + SongCount()) % SongCount());
}

bool RadioPlayer::IsPlaying() const {
    return audioSource && audioSource->isPlaying();
}

void RadioPlayer::Play() {
    if (songs.empty() || !audioSource)
        return;
    // A clip that is already set is kept, so Play after Pause goes on with the same song.
    if (!audioSource->clip()) {
        const int song = songIndexes.empty() ? 0 : songIndexes[static_cast<size_t>(current)];
        audioSource->SetClip(platform::AudioClip::Find(songs[static_cast<size_t>(song)]));
        songDuration = audioSource->clip() ? audioSource->clip()->length() : 0.0f;
    }
    audioSource->Play();
    if (audioSource->clip() && audioSource->time() >= audioSource->clip()->length())
        PlayNext();
    ShowPlaying(true);
    StorePlaying(true);
}

void RadioPlayer::Pause() {
    if (audioSource)
        audioSource->Pause();
    ShowPlaying(false);
    StorePlaying(false);
}

void RadioPlayer::StorePlaying(bool playing) {
    shouldBePlaying = playing;
    platform::PlayerPrefs::SetString(SHOULD_BE_PLAYING, playing ? "true" : "false");
}

void RadioPlayer::ShowPlaying(bool playing) {
    if (pauseButton)
        pauseButton->SetActive(playing);
    if (playButton)
        playButton->SetActive(!playing);
}

void RadioPlayer::OnVolumeChange() {
    if (!volumeControl)
        return;
    if (audioSource)
        audioSource->SetVolume(volumeControl->value());
    if (visualVolume)
        visualVolume->SetUp(volumeControl->value());
}

void RadioPlayer::Close() {
    SoundManager::PlayClip(SoundType::MenuButton2, false);
    if (onClose)
        onClose();
}
