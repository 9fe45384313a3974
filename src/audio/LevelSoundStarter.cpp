/*
 * Starts the ambience and the radio when a level opens without a story splash. Either is skipped
 * if its shared instance does not exist.
 */
#include "audio/LevelSoundStarter.h"

#include "audio/AtmosphereSoundController.h"
#include "audio/Radio.h"
#include "platform/engine/ComponentRegistry.h"
#include "progression/SceneSwitcher.h"
#include "ui/StorySplashScreen.h"

CF_REGISTER_COMPONENT(LevelSoundStarter);

void LevelSoundStarter::Start() {
    // Under a story splash the loading ambience plays until the splash closes.
    if (StorySplashScreen::Introducing())
        return;
    if (AtmosphereSoundController* ambience = AtmosphereSoundController::instance.get()) {
        const int atmos = SceneSwitcher::instance ? SceneSwitcher::instance->GetCurrentAthmos()
                                                  : static_cast<int>(AthmosSoundType::Loading);
        // The bed is chosen before the event starts, so it does not open on the previous one.
        ambience->SetSound(static_cast<AthmosSoundType>(atmos));
        ambience->StartSound();
    }
    if (Radio::instance)
        Radio::instance->StartRadio();
}
