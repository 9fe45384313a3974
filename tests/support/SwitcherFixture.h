#pragma once

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "progression/SceneList.h"
#include "progression/SceneSwitcher.h"

// A level list of `count` included holes named Hole00, Hole01, ... with par 3,
// held by a SceneSwitcher that is set up as a scene would set it up.
inline std::vector<SceneListItem> MakeLevelList(int count, int par = 3) {
    std::vector<SceneListItem> list;
    for (int i = 0; i < count; ++i) {
        SceneListItem item;
        item.fileName = "Hole" + std::string(i < 10 ? "0" : "") + std::to_string(i);
        item.sceneName = "Title of " + item.fileName;
        item.pair = par;
        list.push_back(item);
    }
    return list;
}

inline SceneSwitcher* MakeSwitcher(const std::vector<SceneListItem>& list,
                                   const std::string& name = "Switcher") {
    platform::GameObject* go = platform::GameObject::Create(name);
    go->SetActive(false);  // fields first, then Awake, as the scene loader does
    auto* sceneList = go->AddComponent<SceneList>();
    sceneList->list = list;
    auto* switcher = go->AddComponent<SceneSwitcher>();
    switcher->sceneList = sceneList;
    go->SetActive(true);
    return switcher;
}
