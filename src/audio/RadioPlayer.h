#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "ui/FadePanel.h"

namespace platform {
class AudioSource;
class GameObject;
class Slider;
class Text;
}  // namespace platform
class CircleFill;
class HalfCircleFill;

// The main menu's little music player: a shuffled list of songs with play,
// pause, next and previous, a countdown and a progress ring.
class RadioPlayer : public FadePanel {
    CF_COMPONENT(RadioPlayer)
public:
    // The play state under its plain preference key, "true" or "false".
    static inline const std::string SHOULD_BE_PLAYING = "shouldBePlaying";

    platform::Ref<platform::Text> timer;
    platform::Ref<CircleFill> visualTimer;
    platform::Ref<HalfCircleFill> visualVolume;
    platform::Ref<platform::Text> albumName;
    platform::Ref<platform::Text> songName;
    platform::Ref<platform::Slider> volumeControl;
    platform::Ref<platform::AudioSource> audioSource;
    // Bank clip names; each clip's name is what the player shows.
    std::vector<std::string> songs;
    platform::Ref<platform::GameObject> playButton;
    platform::Ref<platform::GameObject> pauseButton;
    float songDuration = 0.0f;
    int current = 0;
    std::vector<int> songIndexes;
    bool shouldBePlaying = false;
    // Back to the main menu's page; set by the main menu.
    std::function<void()> onClose;

    void Play();
    void Pause();
    void PlayNext();
    void PlayPrev();
    bool IsPlaying() const;
    void OnVolumeChange();
    void Close();

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void Fields(platform::FieldVisitor& f) override;
    bool WantsUpdate() const override { return true; }

private:
    void PlayAt(int position);
    void ShowPlaying(bool playing);
    void StorePlaying(bool playing);
    int SongCount() const { return static_cast<int>(songs.size()); }
};
