/*
 * Builds the page's rows once in Start, one per achievement id from 0 up to COUNT, and hands each
 * to the vertical scroll. After that rows are only rewritten: Refresh runs SetUp on them again
 * when the language changes and when the page is enabled. A row's place in achievemtList is its
 * achievement id, so the list must keep its order.
 */
#include "ui/settings/AchievementsPanel.h"

#include "localization/LocalizationManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/ui/UiActions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/log/Log.h"
#include "services/AchievementManager.h"
#include "ui/settings/AchievementTemplate.h"
#include "ui/settings/SettingsVerticalScroll.h"

using QuillonStudio::Debug::Log;
using AchievementID = AchievementManager::AchievementID;

CF_REGISTER_COMPONENT(AchievementsPanel);
CF_UI_ACTION(AchievementsPanel, ShowGameCentar);

void AchievementsPanel::Fields(platform::FieldVisitor& f) {
    SettingsHorizontalScrollElement::Fields(f);
    f.Field("verticalScroll", verticalScroll);
    f.Field("rowPrefab", rowPrefab);
}

bool AchievementsPanel::Completed(int id) {
    return AchievementManager::instance && AchievementManager::instance->IsTaskCompleted(static_cast<AchievementID>(id));
}

void AchievementsPanel::Start() {
    for (int id = 0; id < static_cast<int>(AchievementID::COUNT); ++id) {
        platform::GameObject* go = platform::SceneManager::InstantiatePrefab(rowPrefab, transform());
        auto* row = go ? go->GetComponent<AchievementTemplate>() : nullptr;
        if (!row) {
            Log::E("AchievementsPanel: no row prefab '" + rowPrefab + "'");
            // Ends the loop and not the method, so the rows made so far stay in use and the
            // language subscription below is still made.
            break;
        }
        row->SetUp(static_cast<AchievementID>(id), Completed(id));
        go->SetActive(true);
        if (verticalScroll)
            verticalScroll->AddElements(row);
        // Rows go in by id with no gaps, because a failed row stops the loop. Refresh turns the
        // index straight back into an id.
        achievemtList.emplace_back(row);
    }
    built_ = true;
    if (LocalizationManager::instance)
        languageToken_ = LocalizationManager::instance->onLanguageChange.Add(this, &AchievementsPanel::Refresh);
}

// The subscription holds a pointer to this panel, so it must go before the panel does. A zero
// token means Start never subscribed.
void AchievementsPanel::OnDestroy() {
    if (LocalizationManager::instance && languageToken_)
        LocalizationManager::instance->onLanguageChange.Remove(languageToken_);
}

// The panel subscribes only to language changes, so an achievement earned while the page was off
// shows up here. Before Start has built the rows there is nothing to refresh.
void AchievementsPanel::OnEnable() {
    if (built_)
        Refresh();
}

void AchievementsPanel::Refresh() {
    for (size_t id = 0; id < achievemtList.size(); ++id)
        if (achievemtList[id])
            achievemtList[id]->SetUp(static_cast<AchievementID>(id), Completed(static_cast<int>(id)));
}

void AchievementsPanel::ShowGameCentar() {
    if (AchievementManager::instance)
        AchievementManager::instance->ShowAchievements();
}

void AchievementsPanel::PassTouchToVertical(const platform::Touch& touch) {
    if (verticalScroll)
        verticalScroll->HandleTouch(touch);
}
