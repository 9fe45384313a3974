/*
 * Joins the volume slider to the sound: the stored volume places the handle once, then presses and
 * drags go to SoundManager.
 */
#include "ui/settings/ButtonForSouind.h"

#include "audio/SoundManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "progression/GamePrefManager.h"
#include "ui/settings/ScaleButtonSound.h"

CF_REGISTER_COMPONENT(ButtonForSouind);

void ButtonForSouind::Fields(platform::FieldVisitor& f) {
    f.Field("soundVol", soundVol);
}

void ButtonForSouind::Awake() {
    if (!soundVol)
        return;
    // SetPos doesn't call posChange, so placing the handle sets no volume.
    soundVol->SetPos(GamePrefManager::GetSoundVol());
    soundVol->posChange = [](float vol) { SoundManager::SetVolume(vol); };
}
