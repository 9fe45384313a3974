/*
 * Shows one hole of the grid and passes its taps on. SetUp comes first, since it stores the number
 * that the texts and the callback use; after that SetAsCurrent, SetAsActive or SetAsLocked gives
 * the colours, the frame and buttonActive together. SetAsLast is a mark on top of these looks, and
 * none of them clears it. Clicked relies on buttonActive alone.
 */
#include "ui/lists/SelectLevelButton.h"

#include "localization/LocalizationManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "progression/SceneSwitcher.h"

using platform::Color;

CF_REGISTER_COMPONENT(SelectLevelButton);

void SelectLevelButton::Fields(platform::FieldVisitor& f) {
    ScrollListElement::Fields(f);
    f.Field("button", button);
    f.Field("levelText", levelText);
    f.Field("levelName", levelName);
    f.Field("unlockedColor", unlockedColor);
    f.Field("lockedColor", lockedColor);
    f.Field("frame", frame);
    f.Field("nextLine", nextLine);
    f.Field("defaultFrame", defaultFrame);
    f.Field("highlightedFrame", highlightedFrame);
}

void SelectLevelButton::SetUp(int id, std::function<void(int)> click) {
    levelID = id;
    onClick = std::move(click);
    // Players see numbers from 1, so id 0 shows "1", while the callback still gets the zero-based
    // id.
    if (levelText)
        levelText->text = std::to_string(id + 1);
    ReloadText();
}

// Also runs on each language change, so it reads the stored levelID. Without a localization
// manager the raw key is shown.
void SelectLevelButton::ReloadText() {
    if (!levelName || levelID < 0 || levelID >= static_cast<int>(SceneSwitcher::levels.size()))
        return;
    const std::string& key = SceneSwitcher::levels[static_cast<size_t>(levelID)];
    levelName->text = LocalizationManager::instance ? LocalizationManager::instance->GetLocalizedValue(key) : key;
}

void SelectLevelButton::Start() {
    Subscribe();
}

void SelectLevelButton::Subscribe() {
    // Start may find no manager; subscribed_ then stays false and OnDestroy removes nothing.
    if (subscribed_ || !LocalizationManager::instance)
        return;
    LocalizationManager::instance->onLanguageChange.Add(this, &SelectLevelButton::ReloadText);
    subscribed_ = true;
}

void SelectLevelButton::OnDestroy() {
    // Removed so that a later language change does not call into a destroyed button.
    if (subscribed_ && LocalizationManager::instance)
        LocalizationManager::instance->onLanguageChange.Remove(this, &SelectLevelButton::ReloadText);
    subscribed_ = false;
}

// body colours this hole's frame and texts, line only the connector to the next hole, so the two
// can differ. Parts that are not set are skipped.
void SelectLevelButton::Tint(Color body, Color line) {
    if (frame)
        frame->color = body;
    if (levelText)
        levelText->color = body;
    if (levelName)
        levelName->color = body;
    if (nextLine)
        nextLine->color = line;
}

void SelectLevelButton::SetAsCurrent(bool finished) {
    if (frame)
        frame->sprite = highlightedFrame;
    // The line leads to the next hole, so it takes the unlocked colour only once this hole is
    // finished.
    Tint(unlockedColor, finished ? unlockedColor : lockedColor);
    buttonActive = true;
    look_ = Look::Current;
    frontier_ = false;
}

void SelectLevelButton::SetAsActive(bool lastActive) {
    if (frame)
        frame->sprite = defaultFrame;
    // On the frontier hole the line is drawn locked, because the hole after it cannot be played
    // yet.
    Tint(unlockedColor, lastActive ? lockedColor : unlockedColor);
    if (button) {
        // With no transition of its own, the button leaves the colours to Tint.
        button->transition = platform::Selectable::Transition::None;
        button->interactable = true;
    }
    buttonActive = true;
    look_ = Look::Active;
    frontier_ = lastActive;
}

void SelectLevelButton::SetAsLocked() {
    if (frame)
        frame->sprite = defaultFrame;
    Tint(lockedColor, lockedColor);
    if (button) {
        button->transition = platform::Selectable::Transition::None;
        button->interactable = false;
    }
    // Needed besides interactable, because Clicked does not look at the Button component.
    buttonActive = false;
    look_ = Look::Locked;
    frontier_ = false;
}

void SelectLevelButton::SetAsLast() {
    if (nextLine)
        nextLine->gameObject()->SetActive(false);
    // Kept across later refreshes, as is the hidden line.
    last_ = true;
}

void SelectLevelButton::Clicked() {
    if (buttonActive && onClick)
        onClick(levelID);
}

std::string SelectLevelButton::LookName() const {
    std::string name;
    switch (look_) {
    case Look::None: name = "none"; break;
    case Look::Current: name = "current"; break;
    // The hole at the frontier reads "frontier", but if it is also the current one it reads
    // "current".
    case Look::Active: name = frontier_ ? "frontier" : "active"; break;
    case Look::Locked: name = "locked"; break;
    }
    return last_ ? name + "+last" : name;
}
