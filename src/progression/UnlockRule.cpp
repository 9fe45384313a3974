/*
 * Finds how far the player may go by scanning scores in list order.
 */
#include "progression/UnlockRule.h"

#include "progression/GamePrefManager.h"
#include "progression/SceneSwitcher.h"

int UnlockRule::Frontier(const std::vector<std::string>& levels, const ScoreOf& scoreOf) {
    if (levels.empty())
        return 0;
    // Scores 3, 0, 4 give 1: the later score does not move the frontier. An empty `scoreOf` counts
    // as no scores, giving 0.
    for (size_t i = 0; i < levels.size(); ++i)
        if (!scoreOf || scoreOf(levels[i]) <= 0)
            return static_cast<int>(i);
    return static_cast<int>(levels.size()) - 1;
}

int UnlockRule::Frontier() {
    return Frontier(SceneSwitcher::levels, [](const std::string& name) { return GamePrefManager::GetSceneScore(name); });
}
