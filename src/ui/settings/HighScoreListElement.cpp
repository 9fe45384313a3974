/*
 * Fills one high score row from a level's data and its stored score. SetUp writes all the texts
 * and keeps the level's file name, which serves as the localization key for the shown name. A
 * language change therefore rewrites the name alone, as the numbers don't depend on the language.
 */
#include "ui/settings/HighScoreListElement.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "localization/LocalizationManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "progression/GamePrefManager.h"
#include "progression/SceneListItem.h"

CF_REGISTER_COMPONENT(HighScoreListElement);

void HighScoreListElement::Fields(platform::FieldVisitor& f) {
    ScrollListElement::Fields(f);
    f.Field("background", background);
    f.Field("levelIndex", levelIndex);
    f.Field("levelName", levelName);
    f.Field("levelScore", levelScore);
    f.Field("levelPair", levelPair);
    f.Field("levelPoints", levelPoints);
}

// A score of 0 or less counts as not played. On par 3, a score of 5 gives "+2", 3 gives "0" and 2
// gives "-1"; only the plus has to be added, since to_string writes the minus itself.
std::string HighScoreListElement::PointsText(int score, int par) {
    if (score <= 0)
        return "-";
    const int points = score - par;
    return points > 0 ? "+" + std::to_string(points) : std::to_string(points);
}

std::string HighScoreListElement::IndexText(int rowIndex) {
    char buffer[16];
    // The width of two is a minimum: row 8 gives "09" and row 99 gives "100". Sixteen bytes hold
    // the longest int with its end mark.
    std::snprintf(buffer, sizeof buffer, "%02d", rowIndex + 1);
    return buffer;
}

void HighScoreListElement::Start() {
    // The callback captures this row, so OnDestroy has to remove it by the token kept here.
    if (LocalizationManager::instance)
        languageToken_ = LocalizationManager::instance->onLanguageChange.Add([this] { RefreshName(); }, this);
}

void HighScoreListElement::OnDestroy() {
    if (LocalizationManager::instance && languageToken_)
        LocalizationManager::instance->onLanguageChange.Remove(languageToken_);
}

void HighScoreListElement::RefreshName() {
    if (levelName)
        levelName->text =
            LocalizationManager::instance ? LocalizationManager::instance->GetLocalizedValue(fileName_) : fileName_;
}

void HighScoreListElement::SetUp(int rowIndex, const SceneListItem& level) {
    index = rowIndex;
    fileName_ = level.fileName;
    // Only even rows show their background, which stripes the list: rows 0 and 2 have it, row 1
    // doesn't.
    if (background)
        background->gameObject()->SetActive(rowIndex % 2 == 0);
    if (levelIndex)
        levelIndex->text = IndexText(rowIndex);
    RefreshName();
    const int score = GamePrefManager::GetSceneScore(level.fileName);
    // A hole not yet played leaves this text empty, while its points text shows "-".
    if (levelScore)
        levelScore->text = score > 0 ? std::to_string(score) : "";
    if (levelPair)
        levelPair->text = std::to_string(level.pair);
    if (levelPoints)
        levelPoints->text = PointsText(score, level.pair);
}

nlohmann::json HighScoreListElement::Texts() const {
    // A missing text gives an empty string, so the array keeps its five places and their order.
    auto text = [](const platform::Ref<platform::Text>& t) { return t ? t->text : std::string(); };
    return {text(levelIndex), text(levelName), text(levelScore), text(levelPair), text(levelPoints)};
}
