#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reportable.h"

namespace platform {
class Slider;
}
class RadioPlayer;

// The music player as a panel over the in-hole menu. The player itself
// (`RadioPlayer`, with its source) sits on an object that stays active, so a
// song plays on and the next one follows while the card is closed; this
// opens and closes the card, hands the card's buttons to the player and binds
// its volume slider.
class MusicPlayerPanel : public platform::Behaviour, public platform::Reportable {
    CF_COMPONENT(MusicPlayerPanel)
public:
    platform::Ref<RadioPlayer> player;

    // Bound to the menu's music button (through the interface) and to the card's buttons.
    void Open();
    void Close();
    void Play();
    void Pause();
    void PlayNext();
    void PlayPrev();

    // The card is out (or still fading out).
    bool isOpen() const;

    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdate() const override;
    void Update() override;
    void Fields(platform::FieldVisitor& f) override;
    void Report(nlohmann::json& state) const override;

private:
    void OnVolumeChange(float value);
    void Closed();

    platform::Slider* boundSlider_ = nullptr;
};
