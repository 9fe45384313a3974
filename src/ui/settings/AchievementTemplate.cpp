/*
 * Fills one row of the achievements page: the flag's colour tells whether the achievement is
 * earned, and the text is looked up by the achievement's name. SetUp overwrites both, so it can
 * run again on the same row.
 */
#include "ui/settings/AchievementTemplate.h"

#include "localization/LocalizationManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "ui/ColorConsts.h"

CF_REGISTER_COMPONENT(AchievementTemplate);

void AchievementTemplate::Fields(platform::FieldVisitor& f) {
    ScrollListElement::Fields(f);
    f.Field("achivementText", achivementText);
    f.Field("flag", flag);
}

void AchievementTemplate::SetUp(AchievementManager::AchievementID id, bool completed) {
    completed_ = completed;
    if (flag)
        flag->color = completed ? ColorConsts::darkOrange : ColorConsts::lightGray;
    if (!achivementText)
        return;
    // The key is the prefix joined to the id's name. Without a localization manager the key itself
    // is shown.
    const std::string key = KEY_PREFIX + AchievementManager::Name(id);
    achivementText->text = LocalizationManager::instance ? LocalizationManager::instance->GetLocalizedValue(key) : key;
}
