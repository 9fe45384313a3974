#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// One localization key bound to a text in an authored file.
struct TextKeyUse {
    std::string file;
    std::string key;
};

// The keys of every TextComponenetLocalization in a scene or prefab document:
// component entries and prefab-instance overrides alike. An entry without a
// key counts as the empty key, which no table holds.
void CollectTextKeys(const nlohmann::json& node, std::vector<std::string>& keys);

// Every key bound in the JSON files under `dir` (recursively); a file that is
// not valid JSON is reported as the key "<unreadable>".
std::vector<TextKeyUse> ScanTextKeys(const std::filesystem::path& dir);
