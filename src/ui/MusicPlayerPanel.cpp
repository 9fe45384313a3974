/*
 * Links the music card to its buttons, its volume slider and the Escape key, and passes the
 * requests on to the RadioPlayer. Closing takes two steps: Close only asks the player, and the
 * fade-out happens in Closed, which Awake installs as the player's onClose handler. Without a
 * player the actions do nothing.
 */
#include "ui/MusicPlayerPanel.h"

#include <nlohmann/json.hpp>

#include "audio/RadioPlayer.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiActions.h"
#include "ui/InGameGui.h"

CF_REGISTER_COMPONENT(MusicPlayerPanel);
CF_UI_ACTION(MusicPlayerPanel, Open);
CF_UI_ACTION(MusicPlayerPanel, Close);
CF_UI_ACTION(MusicPlayerPanel, Play);
CF_UI_ACTION(MusicPlayerPanel, Pause);
CF_UI_ACTION(MusicPlayerPanel, PlayNext);
CF_UI_ACTION(MusicPlayerPanel, PlayPrev);

void MusicPlayerPanel::Fields(platform::FieldVisitor& f) {
    f.Field("player", player);
}

void MusicPlayerPanel::Awake() {
    // A player set through the fields wins; otherwise the one on the same object is used.
    if (!player)
        player = gameObject()->GetComponent<RadioPlayer>();
    if (!player)
        return;
    platform::Ref<MusicPlayerPanel> self(this);
    player->onClose = [self] {
        if (self)
            self->Closed();
    };
    boundSlider_ = player->volumeControl.get();
    if (boundSlider_)
        boundSlider_->onValueChanged.Add(this, &MusicPlayerPanel::OnVolumeChange);
}

void MusicPlayerPanel::OnDestroy() {
    // The raw pointer is used only while the player still names the same slider, so one replaced
    // since Awake is not reached through it.
    if (boundSlider_ && player && player->volumeControl.get() == boundSlider_)
        boundSlider_->onValueChanged.RemoveOwner(this);
    boundSlider_ = nullptr;
}

bool MusicPlayerPanel::isOpen() const {
    if (!player || !player->fadeContent)
        return false;
    // Judged by the whole hierarchy, so a card under a switched-off parent counts as closed, and
    // Open is ignored until a fade-out has switched the content off.
    return player->fadeContent->gameObject()->activeInHierarchy();
}

void MusicPlayerPanel::Open() {
    if (!player || isOpen())
        return;
    player->FadeInContent(nullptr);
}

void MusicPlayerPanel::Close() {
    if (player && isOpen())
        player->Close();
}

void MusicPlayerPanel::Closed() {
    if (player)
        player->FadeOutContent(nullptr);
    if (InGameGui::instance)
        InGameGui::instance->EnableFullScreenScroll();
}

void MusicPlayerPanel::Play() {
    if (player)
        player->Play();
}

void MusicPlayerPanel::Pause() {
    if (player)
        player->Pause();
}

void MusicPlayerPanel::PlayNext() {
    if (player)
        player->PlayNext();
}

void MusicPlayerPanel::PlayPrev() {
    if (player)
        player->PlayPrev();
}

// The new value is not passed on; the player is only told that it changed.
void MusicPlayerPanel::OnVolumeChange(float) {
    if (player)
        player->OnVolumeChange();
}

bool MusicPlayerPanel::WantsUpdate() const {
    // Escape is polled in Update, so updates are needed for as long as the panel exists.
    return true;
}

// Escape closes the card like its own close button (the menu under it stays).
void MusicPlayerPanel::Update() {
    if (isOpen() && platform::Input::GetKeyDown(platform::KeyCode::Escape))
        Close();
}

void MusicPlayerPanel::Report(nlohmann::json& state) const {
    nlohmann::json& out = state["music"];
    out["open"] = isOpen();
    const RadioPlayer* p = player.get();
    // With no source the report gives not playing, an empty song and volume 0. The player's
    // shouldBePlaying is reported separately, as it can differ from what the source is doing.
    const platform::AudioSource* source = p ? p->audioSource.get() : nullptr;
    out["playing"] = source && source->isPlaying();
    out["song"] = source && source->clip() ? source->clip()->name() : "";
    out["volume"] = source ? source->volume() : 0.0f;
    out["shouldBePlaying"] = p && p->shouldBePlaying;
}
