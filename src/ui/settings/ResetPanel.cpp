/*
 * Asks before the progress is wiped and carries out the reset. While the question is open the
 * settings panel is disabled, and Close enables it again. ResetProgress first gathers the level
 * names and the figures for the report, then stops the radio, clears the preferences, passes the
 * levels to the cloud and has the canvas reset the game.
 */
#include "ui/settings/ResetPanel.h"

#include <string>
#include <vector>

#include "audio/Radio.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/ui/UiActions.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "progression/GamePrefManager.h"
#include "progression/SceneSwitcher.h"
#include "services/AnayliticManager.h"
#include "services/CloudSyncManager.h"
#include "ui/DontDestroyCanvas.h"
#include "ui/settings/SettingsPanel.h"

using com::quillonstudio::cloud::sync::CloudSyncManager;

CF_REGISTER_COMPONENT(ResetPanel);
CF_UI_ACTION(ResetPanel, ShowResetPanel);
CF_UI_ACTION(ResetPanel, ResetProgress);
CF_UI_ACTION(ResetPanel, Close);

void ResetPanel::Fields(platform::FieldVisitor& f) {
    FadePanel::Fields(f);
    f.Field("settingsPanel", settingsPanel);
    f.Field("syncTextWarning", syncTextWarning);
}

void ResetPanel::ShowResetPanel() {
    AnayliticManager::ReportScreenVisit(SCREEN_NAME);
    // The warning appears only while the cloud save is on.
    if (syncTextWarning)
        syncTextWarning->gameObject()->SetActive(GamePrefManager::iCloudEnabled());
    gameObject()->SetActive(true);
    FadeInContent({});
    if (settingsPanel)
        settingsPanel->SetEnabled(false);
}

void ResetPanel::ResetProgress() {
    // The scores have to be read before the wipe below. Without a scene switcher the list stays
    // empty and the report gets two zeros.
    std::vector<std::string> names;
    int sum = 0, played = 0;
    if (SceneSwitcher::instance) {
        for (const SceneListItem& level : SceneSwitcher::instance->GetSceneListItems()) {
            names.push_back(level.fileName);
            const int score = GamePrefManager::GetSceneScore(level.fileName);
            // An unplayed hole is left out of the figures, but its name is already in the list to
            // reset. Scores 5, 0 and 2 on pars 3, 4 and 3 give a sum of 2 - 1 = 1 over 2 played
            // holes.
            if (score <= 0)
                continue;
            ++played;
            sum += score - level.pair;
        }
    }
    AnayliticManager::ReportGameProgresReset(sum, played);
    if (Radio::instance)
        Radio::instance->StopRadio();
    GamePrefManager::ResetGameProgress(names);
    // Comes after the local reset, so whatever is read from the preferences here is already
    // cleared.
    if (CloudSyncManager::instance)
        CloudSyncManager::instance->SetAllLevesToCloud();
    DontDestroyCanvas::ResetingGame();
}

void ResetPanel::Close() {
    if (settingsPanel)
        settingsPanel->SetEnabled(true);
    gameObject()->SetActive(false);
}
