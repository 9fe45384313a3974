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
    const int last = SceneSwitcher::instance ? static_cast<int>(SceneSwitcher::levels.size()) - 1 : -1;
    if (last >= 0 && requestedLevel > last)
        platform::ContentErrors::Warn("--level " + std::to_string(requestedLevel) + ": the level list has holes 0 to " +
                                      std::to_string(last) + "; playing hole " + std::to_string(last));
    // The menu opens the hole (the one asked for, else the last one played);
    // content without a menu scene goes straight to the hole.
    if (platform::SceneManager::CanLoadScene("Menu")) {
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
    int level = requestedLevel >= 0 ? requestedLevel : GamePrefManager::GetLastPlayedLevel();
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
