#pragma once

#include <cmath>
#include <vector>

#include "flight/AdvanceNode.h"

namespace flightbench {

constexpr int kColumns = 20;
constexpr int kRows = 15;

// A flying grid of hole size for the flight benchmarks: a 20 x 15 lattice 1.5 x 1.2
// apart, each node linked to the ones beside, above and below it (3.8 links on
// average), nudged off the lines so that scores rarely tie.
inline std::vector<AdvanceNode> Grid300() {
    std::vector<AdvanceNode> nodes;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            const int i = r * kColumns + c;
            nodes.emplace_back(i, platform::Vector2{c * 1.5f + 0.3f * std::sin(i * 1.7f),
                                                    r * 1.2f + 0.3f * std::cos(i * 2.3f)});
            auto& links = nodes.back().neighbours;
            if (c > 0)
                links.push_back(i - 1);
            if (c + 1 < kColumns)
                links.push_back(i + 1);
            if (r > 0)
                links.push_back(i - kColumns);
            if (r + 1 < kRows)
                links.push_back(i + kColumns);
        }
    return nodes;
}

}  // namespace flightbench
