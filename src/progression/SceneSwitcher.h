#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reportable.h"
#include "progression/SceneList.h"
#include "progression/SceneListItem.h"

// The long-lived keeper of the level list: which hole is played, loading holes
// and the menu, resetting the hole, and recording a finished hole's result.
// The first one created survives scene loads; a later duplicate destroys itself
// and stays inert until it is gone.
class SceneSwitcher : public platform::Behaviour, public platform::Reportable {
    CF_COMPONENT(SceneSwitcher)
public:
    // Index (in the active list) of the hole from whose first completion on the
    // rate-us bookkeeping runs.
    static constexpr int FIRST_LEVEL_RATE_US = 10;
    static inline platform::Ref<SceneSwitcher> instance;
    // `fileName` of every included entry, in list order; the hole index used
    // everywhere is an index into this list.
    static inline std::vector<std::string> levels;
    static inline int currentLevelIndex = 0;

    platform::Ref<SceneList> sceneList;
    // The included entries, parallel to `levels`.
    std::vector<SceneListItem> activeSceneList;
    // Makes the first resume of the application skip the cloud score sync.
    bool firstTimew = true;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void Fields(platform::FieldVisitor& f) override;
    // Adds `progress`: the current hole index and every hole's stored best score.
    void Report(nlohmann::json& state) const override;

    const std::vector<SceneListItem>& GetSceneListItems() const { return activeSceneList; }
    int GetCurrentLevel() const { return currentLevelIndex; }
    // Whether a hole follows the current one.
    bool CanLoadNext() const;
    void LoadNext();
    // Loads the hole at `level` and remembers it; an index without a loadable
    // scene changes nothing.
    void LoadLevel(int level);
    // Resets the hole being played (hides the in-game menu first).
    void ReloadLevel();
    void LoadMenu();
    // Whether the current hole has a stored best score.
    bool isAlreadyFinishedCurrentLevel() const;
    int getLevelScore(const std::string& sceneName) const;
    // Ambience of the current hole by the sound table's numbers; Loading (5)
    // when the hole is not in the authored list.
    int GetCurrentAthmos() const;
    // Records a finished hole: best score, cloud sync, in-hole achievements and
    // the rate-us value.
    void tryToWriteScore(int score);

private:
    void OnSceneLoaded(const std::string& sceneName);
    void BuildLevels();
    void WriteRateUsValue(int score);
    bool IsInstance() const { return instance.get() == this; }
};
