#pragma once

#include <functional>
#include <string>
#include <vector>

// Which holes may be played: walking the level list in order, the first hole
// without a stored score (0 or less) is the frontier; it and every hole
// before it are playable. When every hole has a score the frontier is the
// last one. Holes after the frontier stay locked even when they have a score.
class UnlockRule {
public:
    using ScoreOf = std::function<int(const std::string& fileName)>;

    // The frontier over `levels` with their scores from `scoreOf`; 0 for an
    // empty list.
    static int Frontier(const std::vector<std::string>& levels, const ScoreOf& scoreOf);
    // The frontier of the game's level list and its stored best scores.
    static int Frontier();
};
