/*
 * Draws the cloud save toggle from the stored setting and flips that setting on a press. The
 * button holds no state of its own beyond its image and sprites.
 */
#include "ui/settings/ButtonForSync.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/ui/UiActions.h"
#include "platform/ui/UIImage.h"
#include "progression/GamePrefManager.h"

CF_REGISTER_COMPONENT(ButtonForSync);
CF_UI_ACTION(ButtonForSync, OnClick);

void ButtonForSync::Fields(platform::FieldVisitor& f) {
    f.Field("img", img);
    f.Field("activeSprite", activeSprite);
    f.Field("inactiveSprite", inactiveSprite);
}

void ButtonForSync::Refresh() {
    if (img)
        img->sprite = GamePrefManager::iCloudEnabled() ? activeSprite : inactiveSprite;
}

void ButtonForSync::OnClick() {
    // The setting is written first, because Refresh picks the sprite by reading it back.
    GamePrefManager::setICloudEnabled(!GamePrefManager::iCloudEnabled());
    Refresh();
}
