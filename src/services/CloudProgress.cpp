/*
 * Gives the sync backends access by index to progress that is stored by level name: the index
 * selects a name from the level list, and that name is the key into the preferences. Nothing is
 * cached, so a call sees the list and values of that moment.
 */
#include "services/CloudProgress.h"

#include "progression/GamePrefManager.h"
#include "progression/SceneSwitcher.h"

namespace com::quillonstudio::cloud::sync {

const std::vector<std::string>& CloudProgress::Levels() {
    return SceneSwitcher::levels;
}

int CloudProgress::LevelCount() {
    return static_cast<int>(Levels().size());
}

int CloudProgress::Score(int index) {
    if (index < 0 || index >= LevelCount()) return 0;
    return GamePrefManager::GetSceneScore(Levels()[static_cast<size_t>(index)]);
}

// An index outside the list is dropped without a write: with 3 levels, 2 is stored and 3 is not.
void CloudProgress::StoreScore(int index, int score) {
    if (index < 0 || index >= LevelCount()) return;
    GamePrefManager::SetSceneScore(Levels()[static_cast<size_t>(index)], score);
}

std::vector<int> CloudProgress::Scores() {
    std::vector<int> scores;
    for (int i = 0; i < LevelCount(); ++i) scores.push_back(Score(i));
    return scores;
}

int CloudProgress::LastLevel() {
    return GamePrefManager::GetLastPlayedLevel();
}

void CloudProgress::StoreLastLevel(int level) {
    GamePrefManager::SetLastPlayedLevel(level);
}

}  // namespace com::quillonstudio::cloud::sync
