/*
 * Draws the intro toggle from the stored preference and flips that preference on a press. The
 * button keeps no copy of the choice, so the sprite follows what GamePrefManager returns.
 */
#include "ui/settings/ButtonForIntro.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/ui/UiActions.h"
#include "platform/ui/UIImage.h"
#include "progression/GamePrefManager.h"

CF_REGISTER_COMPONENT(ButtonForIntro);
CF_UI_ACTION(ButtonForIntro, TurnIntroOnOff);

void ButtonForIntro::Fields(platform::FieldVisitor& f) {
    f.Field("img", img);
    f.Field("activeSprite", activeSprite);
    f.Field("inactiveSprite", inactiveSprite);
}

void ButtonForIntro::Refresh() {
    if (img)
        img->sprite = GamePrefManager::GetShouldPlayIntro() ? activeSprite : inactiveSprite;
}

void ButtonForIntro::TurnIntroOnOff() {
    GamePrefManager::SetShouldPlayIntro(!GamePrefManager::GetShouldPlayIntro());
    // Refresh reads the preference back, so it must come after the write.
    Refresh();
}
