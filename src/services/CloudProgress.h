#pragma once

#include <string>
#include <vector>

namespace com::quillonstudio::cloud::sync {

// The local progress as every backend sees it: the included levels of the
// level list in order, their stored best scores and the last played level.
class CloudProgress {
public:
    // `fileName` of every included level (empty without a level list).
    static const std::vector<std::string>& Levels();
    static int LevelCount();
    // The stored best score of level `index`; 0 for none or an index past the list.
    static int Score(int index);
    // Stores `score` for level `index` (the caller has decided it is better).
    static void StoreScore(int index, int score);
    static std::vector<int> Scores();
    static int LastLevel();
    // Writes the last played level through the preferences (which tell the
    // cloud-sync manager, as every such write does).
    static void StoreLastLevel(int level);
    // Whether the cloud-side value c should replace the local value l.
    static bool CloudIsBetter(int c, int l) { return c > 0 && (l == 0 || c < l); }
};

}  // namespace com::quillonstudio::cloud::sync
