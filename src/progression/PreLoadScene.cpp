#include "progression/PreLoadScene.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ContentErrors.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "progression/GamePrefManager.h"
#include "progression/SceneSwitcher.h"
#include "services/CloudSyncManager.h"

CF_REGISTER_COMPONENT(PreLoadScene);

void PreLoadScene::Update() {
    if (menuRequested || !DataInSync())
        return;
    // Once: a menu that fails to load must not be asked for again every frame.
    menuRequested = true;
    if (requestedLevel < 0 && platform::SceneManager::CanLoadScene("Menu")) {
        platform::SceneManager::LoadScene("Menu");
        return;
    }
    if (!SceneSwitcher::instance) {
        platform::ContentErrors::Report("the start-up scene has no SceneSwitcher: there is no hole to open");
        return;
    }
    if (SceneSwitcher::levels.empty()) {
        platform::ContentErrors::Report("the level list is empty: there is no hole to open");
        return;
    }
    int last = static_cast<int>(SceneSwitcher::levels.size()) - 1;
    int level = requestedLevel >= 0 ? requestedLevel : GamePrefManager::GetLastPlayedLevel();
    if (requestedLevel > last)
        platform::ContentErrors::Warn("--level " + std::to_string(requestedLevel) + ": the level list has holes 0 to " +
                                      std::to_string(last) + "; playing hole " + std::to_string(last));
    SceneSwitcher::instance->LoadLevel(level < 0 ? 0 : (level > last ? last : level));
}

// Without a cloud-sync manager there is nothing to wait for. A service that
// never answers must not keep the player out of the game.
bool PreLoadScene::DataInSync() {
    using com::quillonstudio::cloud::sync::CloudSyncManager;
    if (!CloudSyncManager::instance || CloudSyncManager::instance->dataInSync)
        return true;
    float now = platform::Time::unscaledTime();
    if (waitStarted < 0.0f)
        waitStarted = now;
    if (now - waitStarted < SYNC_TIMEOUT)
        return false;
    QuillonStudio::Debug::Log::W("PreLoadScene: no answer from the cloud sync; starting without it");
    return true;
}
