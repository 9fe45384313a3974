#pragma once

#include <string>
#include <vector>

namespace platform {

class Skeleton;

// A chain of bones, each the child of the one before, whose tip (the last
// bone's end, `length` along its x axis) reaches for a target bone: a
// tentacle reaching for its driven control point. Only the chain bones'
// rotations change; their lengths and the chain's root stay. Solving again
// from a solved pose gives the same pose, so a skeleton updated twice in a
// frame (once more when it is drawn) looks the same.
struct IkChainData {
    std::string name;
    std::vector<int> bones;  // root first
    int target = -1;
};

class IkChain {
public:
    // Turns the chain bones towards the target and recomputes the world
    // transforms; a target out of reach gets the chain stretched towards it.
    static void Solve(Skeleton& skeleton, const IkChainData& chain);

    static constexpr int ITERATIONS = 16;
};

}  // namespace platform
