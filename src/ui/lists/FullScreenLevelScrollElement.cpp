/*
 * Fills one page from its level number and passes a press of its play button to the owner's
 * callback. SetUp stores both and then loads the texts and the picture; Start subscribes
 * ReloadText to language changes and OnDestroy removes it. The button's state lives in
 * closeButton, where alpha shows it and interactable is what Clicked checks. A press turns both
 * off, so the page takes no second one until EnableButton(true).
 */
#include "ui/lists/FullScreenLevelScrollElement.h"

#include <algorithm>

#include "localization/LocalizationManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "progression/SceneSwitcher.h"
#include "ui/lists/HolePicture.h"

#include "audio/Radio.h"
#include "audio/SoundManager.h"

using QuillonStudio::Debug::Log;

CF_REGISTER_COMPONENT(FullScreenLevelScrollElement);

namespace {

// Without a localization manager the key itself is shown.
std::string Localized(const std::string& key) {
    return LocalizationManager::instance ? LocalizationManager::instance->GetLocalizedValue(key) : key;
}

}  // namespace

void FullScreenLevelScrollElement::Fields(platform::FieldVisitor& f) {
    ScrollListElement::Fields(f);
    f.Field("storyText", storyText);
    f.Field("levelTitle", levelTitle);
    f.Field("content", content);
    f.Field("closeButton", closeButton);
    f.Field("picture", picture);
}

void FullScreenLevelScrollElement::SetUp(int levelIndex, std::function<void(int)> action) {
    // The level is stored first because ReloadText and ShowPicture both read it.
    level = levelIndex;
    closeAction = std::move(action);
    ReloadText();
    ShowPicture();
}

void FullScreenLevelScrollElement::ReloadText() {
    // The key uses the zero-based number, so level 3 reads "StoryLevel3". Only the title needs a
    // range check, as it indexes the levels list.
    if (storyText)
        storyText->text = Localized(STORY_KEY_PREFIX + std::to_string(level));
    if (levelTitle && level >= 0 && level < static_cast<int>(SceneSwitcher::levels.size()))
        levelTitle->text = Localized(SceneSwitcher::levels[static_cast<size_t>(level)]);
}

void FullScreenLevelScrollElement::ShowPicture() {
    if (!picture)
        return;
    // Stays empty for a level outside the list, which hides the picture below.
    platform::UISprite sprite;
    if (level >= 0 && level < static_cast<int>(SceneSwitcher::levels.size()))
        sprite = HolePicture::For(SceneSwitcher::levels[static_cast<size_t>(level)]);
    picture->sprite = sprite;
    picture->gameObject()->SetActive(!sprite.empty());
    // The picture keeps the hole's proportions inside the box the page gives it.
    auto* rt = picture->gameObject()->GetComponent<platform::RectTransform>();
    const platform::Vector2 size = sprite.size();
    if (!rt || size.x <= 0.0f || size.y <= 0.0f)
        return;
    // The box is read once, before the first resize overwrites sizeDelta. Read again later, it
    // would be the already fitted size, and each new picture would be fitted into the one before.
    if (pictureBox_.x <= 0.0f)
        pictureBox_ = rt->sizeDelta();
    // The tighter side decides: a 600 by 200 sprite in a 300 by 200 box gets min(0.5, 1) = 0.5 and
    // becomes 300 by 100.
    const float scale = std::min(pictureBox_.x / size.x, pictureBox_.y / size.y);
    rt->SetSizeDelta({size.x * scale, size.y * scale});
}

void FullScreenLevelScrollElement::Start() {
    // The flag prevents a double subscription and tells OnDestroy whether there is one to remove.
    if (subscribed_ || !LocalizationManager::instance)
        return;
    LocalizationManager::instance->onLanguageChange.Add(this, &FullScreenLevelScrollElement::ReloadText);
    subscribed_ = true;
}

void FullScreenLevelScrollElement::OnDestroy() {
    if (subscribed_ && LocalizationManager::instance)
        LocalizationManager::instance->onLanguageChange.Remove(this, &FullScreenLevelScrollElement::ReloadText);
    subscribed_ = false;
}

// A page without a closeButton counts as disabled, which is why Clicked can use closeButton
// without a check of its own.
bool FullScreenLevelScrollElement::buttonEnabled() const {
    return closeButton && closeButton->interactable;
}

void FullScreenLevelScrollElement::Clicked() {
    if (!buttonEnabled())
        return;
    if (Radio::instance)
        Radio::instance->StartRadio();
    // Turned off before the callback runs, so a second tap during the close returns at the top.
    closeButton->interactable = false;
    PlayCloseSounds();
    Log::D("Close STORY SPLASH");
    closeButton->alpha = 0.0f;
    if (closeAction)
        closeAction(level);
}

void FullScreenLevelScrollElement::PlayCloseSounds() {
    // The menu's fourth button sound, once.
    SoundManager::PlayClip(SoundType::MenuButton4, false);
}

void FullScreenLevelScrollElement::EnableButton(bool enable) {
    if (!closeButton)
        return;
    closeButton->alpha = enable ? 1.0f : 0.0f;
    closeButton->interactable = enable;
}
