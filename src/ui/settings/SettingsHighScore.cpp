/*
 * Makes one row per entry of the level list and a total line that sums score minus pair over the
 * entries with a score. Start creates the rows, sets built_ and subscribes to language and cloud
 * sync changes; OnDestroy takes both subscriptions back. Later refreshes reuse the rows: a sync
 * change switches the object off and on, so that OnEnable refills rows and total, while a language
 * change rewrites the total alone. Touches passed in go straight on to the vertical scroll.
 */
#include "ui/settings/SettingsHighScore.h"

#include "localization/LocalizationManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"
#include "progression/GamePrefManager.h"
#include "progression/SceneSwitcher.h"
#include "services/CloudSyncManager.h"
#include "ui/settings/HighScoreListElement.h"
#include "ui/settings/SettingsVerticalScroll.h"

using com::quillonstudio::cloud::sync::CloudSyncManager;

using QuillonStudio::Debug::Log;

CF_REGISTER_COMPONENT(SettingsHighScore);

namespace {

// Falls back to one shared empty list, so callers can hold the reference while no SceneSwitcher
// exists.
const std::vector<SceneListItem>& Levels() {
    static const std::vector<SceneListItem> none;
    return SceneSwitcher::instance ? SceneSwitcher::instance->GetSceneListItems() : none;
}

}  // namespace

void SettingsHighScore::Fields(platform::FieldVisitor& f) {
    SettingsHorizontalScrollElement::Fields(f);
    f.Field("verticalScroll", verticalScroll);
    f.Field("rowPrefab", rowPrefab);
    f.Field("totalScore", totalScore);
}

int SettingsHighScore::TotalPoints() {
    int sum = 0;
    for (const SceneListItem& level : Levels()) {
        const int score = GamePrefManager::GetSceneScore(level.fileName);
        // A score of 0 or less counts as unplayed and is left out whole: scores 4 and 0 on pairs 3
        // and 5 give 1, not -4.
        if (score > 0)
            sum += score - level.pair;
    }
    return sum;
}

std::string SettingsHighScore::TotalText(const std::string& label, int sum) {
    // A negative sum brings its own minus sign: 2 ends in +2, 0 in 0 and -3 in -3.
    return label + (sum > 0 ? "   +" : "   ") + std::to_string(sum);
}

void SettingsHighScore::ShowTotal() {
    if (!totalScore)
        return;
    const std::string label =
        LocalizationManager::instance ? LocalizationManager::instance->GetLocalizedValue(TOTAL_KEY) : TOTAL_KEY;
    totalScore->text = TotalText(label, TotalPoints());
}

void SettingsHighScore::Start() {
    const auto& levels = Levels();
    for (size_t i = 0; i < levels.size(); ++i) {
        platform::GameObject* go = platform::SceneManager::InstantiatePrefab(rowPrefab, transform());
        auto* row = go ? go->GetComponent<HighScoreListElement>() : nullptr;
        if (!row) {
            Log::E("SettingsHighScore: no row prefab '" + rowPrefab + "'");
            // Every later row would ask for the same prefab, so the loop stops at the first
            // failure.
            break;
        }
        row->SetUp(static_cast<int>(i), levels[i]);
        go->SetActive(true);
        if (verticalScroll)
            verticalScroll->AddElements(row);
        scoreEleemnts.emplace_back(row);
    }
    built_ = true;
    ShowTotal();
    if (LocalizationManager::instance)
        languageToken_ = LocalizationManager::instance->onLanguageChange.Add(this, &SettingsHighScore::RefreshText);
    if (CloudSyncManager::instance)
        syncToken_ = CloudSyncManager::instance->onCouldSyncedChange.Add([this] { RefreshOnSync(); }, this);
}

void SettingsHighScore::OnDestroy() {
    if (LocalizationManager::instance && languageToken_)
        LocalizationManager::instance->onLanguageChange.Remove(languageToken_);
    if (CloudSyncManager::instance && syncToken_)
        CloudSyncManager::instance->onCouldSyncedChange.Remove(syncToken_);
}

void SettingsHighScore::OnEnable() {
    // Until Start has made the rows there is nothing to refill.
    if (built_)
        SetUpRows();
}

void SettingsHighScore::SetUpRows() {
    const auto& levels = Levels();
    // The level list may differ in length from the rows made in Start, so the shorter of the two
    // bounds the loop; no rows are added here.
    for (size_t i = 0; i < scoreEleemnts.size() && i < levels.size(); ++i)
        if (scoreEleemnts[i])
            scoreEleemnts[i]->SetUp(static_cast<int>(i), levels[i]);
    ShowTotal();
}

void SettingsHighScore::RefreshText() {
    ShowTotal();
}

void SettingsHighScore::RefreshOnSync() {
    gameObject()->SetActive(false);
    gameObject()->SetActive(true);
}

void SettingsHighScore::PassTouchToVertical(const platform::Touch& touch) {
    if (verticalScroll)
        verticalScroll->HandleTouch(touch);
}
