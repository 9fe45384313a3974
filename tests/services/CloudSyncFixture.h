#pragma once

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/services/GamesServiceStore.h"
#include "progression/GamePrefManager.h"
#include "services/CloudSyncManager.h"
#include "services/GoogleGamesCloud.h"
#include "support/GamesServiceFixture.h"
#include "support/SwitcherFixture.h"

using com::quillonstudio::cloud::sync::CloudSyncManager;
using com::quillonstudio::cloud::sync::GoogleGamesCloud;

// A device: its own preferences, a level list of `levels` holes with par 3,
// the games service on a service dir (this fixture's own, or one shared with
// another device), and a cloud-sync manager once Manager() is called.
class CloudSyncFixture : public GamesServiceFixture {
public:
    explicit CloudSyncFixture(int levels = 3) { MakeSwitcher(MakeLevelList(levels)); }

    CloudSyncManager* Manager() {
        if (!CloudSyncManager::instance)
            platform::GameObject::Create("CloudSyncManager")->AddComponent<CloudSyncManager>();
        return CloudSyncManager::instance.get();
    }
    void SetLocal(const std::vector<int>& scores, int lastLevel) {
        for (size_t i = 0; i < scores.size(); ++i)
            if (scores[i] > 0) GamePrefManager::SetSceneScore(SceneSwitcher::levels[i], scores[i]);
        GamePrefManager::SetLastPlayedLevel(lastLevel);
    }
    std::vector<int> Local() const {
        std::vector<int> out;
        for (const std::string& level : SceneSwitcher::levels) out.push_back(GamePrefManager::GetSceneScore(level));
        return out;
    }
    // What another device (or the cloud's own console) sees in the saved game.
    std::string CloudText() {
        platform::GamesServiceStore store;
        std::string error;
        if (!store.Open(serviceDir, &error)) return "cannot open: " + error;
        auto game = store.OpenSavedGame(GoogleGamesCloud::m_saveName).second;
        auto bytes = store.Read(game).second;
        return {bytes.begin(), bytes.end()};
    }
    void SetCloudText(const std::string& text) {
        platform::GamesServiceStore store;
        std::string error;
        if (!store.Open(serviceDir, &error)) return;
        auto game = store.OpenSavedGame(GoogleGamesCloud::m_saveName).second;
        store.Commit(game, {}, std::vector<uint8_t>(text.begin(), text.end()));
    }
    // Runs a start-up style sync and waits for it to end; false if it never did.
    bool SyncAndWait() {
        Manager()->SyncData();
        bool ended = FramesUntil([] { return CloudSyncManager::instance->dataInSync; }) >= 0;
        Settle();
        return ended;
    }
};
