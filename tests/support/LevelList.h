#pragma once

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The shipped level list (the start-up scene's SceneList "levels"): its entries in order, and their file names.
// Tests that walk every hole take it from here, so a new hole joins them by its level-list entry alone.
inline nlohmann::json ShippedLevelListEntries() {
    std::ifstream in(std::string(CF_SOURCE_ASSETS) + "/scenes/Start.json");
    nlohmann::json start = nlohmann::json::parse(in, nullptr, false);
    if (start.is_discarded())
        return nlohmann::json::array();
    for (const auto& object : start.value("objects", nlohmann::json::array()))
        for (const auto& component : object.value("components", nlohmann::json::array()))
            if (component.value("type", "") == "SceneList" && component.value("id", "") == "levels")
                return component.value("list", nlohmann::json::array());
    return nlohmann::json::array();
}

inline std::vector<std::string> ShippedLevelList() {
    std::vector<std::string> names;
    for (const auto& entry : ShippedLevelListEntries())
        names.push_back(entry.value("fileName", ""));
    return names;
}
