#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "flight/AdvanceFlyingGrid.h"
#include "flight/AdvanceNode.h"
#include "flight/AdvancePathFindingJob.h"
#include "flight/ThreadedJob.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "support/LogCapture.h"

namespace flight_test {

// A diamond: two equally long ways from 0 to 3, over 1 above and 2 below.
// From 3 a line runs on to 4 and 5. Node 6 is isolated; 7 has a one-way hop
// into 1.
//
//                 7
//            1
//      0           3 ---- 4 ---- 5          6
//            2
//
// The two ways mirror each other, so their scores tie bit for bit and only
// the discovery order (0's neighbour list) decides which one is taken.
inline std::vector<AdvanceNode> SmallGraph(bool upperFirst = true) {
    const platform::Vector2 at[] = {{0, 0}, {2, 1}, {2, -1}, {4, 0}, {6, 0}, {8, 0}, {9, 5}, {3, 3}};
    const std::vector<std::vector<int>> links = {upperFirst ? std::vector<int>{1, 2} : std::vector<int>{2, 1},
                                                 {0, 3},
                                                 {0, 3},
                                                 {1, 2, 4},
                                                 {3, 5},
                                                 {4},
                                                 {},
                                                 {1}};
    std::vector<AdvanceNode> nodes;
    for (int i = 0; i < 8; ++i) {
        nodes.emplace_back(i, at[i]);
        nodes.back().neighbours = links[static_cast<size_t>(i)];
    }
    return nodes;
}

// A grid component made the way a scene load makes it: fields first, then Awake.
inline AdvanceFlyingGrid* MakeGrid(std::vector<AdvanceNode> nodes, platform::Vector3 position = {},
                                   platform::Vector3 euler = {}, platform::Vector3 scale = {1, 1, 1}) {
    platform::GameObject* go = platform::GameObject::Create("FlyingGrid");
    go->SetActive(false);
    auto* grid = go->AddComponent<AdvanceFlyingGrid>();
    grid->nodes = std::move(nodes);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalEulerAngles(euler);
    go->transform()->SetLocalScale(scale);
    go->SetActive(true);
    return grid;
}

inline std::vector<int> Ids(const std::vector<AdvanceNode>& nodes) {
    std::vector<int> ids;
    for (const AdvanceNode& n : nodes) ids.push_back(n.id);
    return ids;
}

// Polls like the flight controller does, with a guard against a job that never ends.
inline bool PollUntilDone(ThreadedJob& job) {
    for (int i = 0; i < 5000; ++i) {
        if (job.Update())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// A whole search on the worker thread, as the flight controller runs it.
inline std::vector<int> Search(const std::vector<AdvanceNode>& nodes, int start, int goal) {
    AdvancePathFindingJob job(nodes);
    job.FindPathAsync(nodes[static_cast<size_t>(start)], nodes[static_cast<size_t>(goal)]);
    EXPECT_TRUE(PollUntilDone(job));
    return Ids(job.path());
}

using ErrorLog = testsupport::LogCapture;

}  // namespace flight_test
