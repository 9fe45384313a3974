/*
 * Hangs a reporter on an object of its own that outlives scene loads, and forwards each report
 * request to the static settings store.
 */
#include "progression/GamePrefReporter.h"

#include "platform/engine/Engine.h"
#include "progression/GamePrefManager.h"

void GamePrefReporter::Attach(platform::Engine& engine) {
    platform::GameObject* go = engine.CreateObject("GamePrefs");
    go->AddComponent<GamePrefReporter>();
    engine.DontDestroyOnLoad(go);
}

void GamePrefReporter::Report(nlohmann::json& state) const {
    GamePrefManager::Report(state);
}
