#pragma once

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The shipped level list (the start-up scene's SceneList), as the file names of its entries in order.
// Tests that walk every hole take it from here, so a new hole joins them by its level-list entry alone.
inline std::vector<std::string> ShippedLevelList() {
    std::vector<std::string> names;
    std::ifstream in(std::string(CF_SOURCE_ASSETS) + "/scenes/Start.json");
    nlohmann::json start = nlohmann::json::parse(in, nullptr, false);
    if (start.is_discarded())
        return names;
    for (const auto& object : start.value("objects", nlohmann::json::array()))
        for (const auto& component : object.value("components", nlohmann::json::array()))
            if (component.value("type", "") == "SceneList" && component.value("id", "") == "levels")
                for (const auto& entry : component.value("list", nlohmann::json::array()))
                    names.push_back(entry.value("fileName", ""));
    return names;
}
