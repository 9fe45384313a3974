/*
 * Collects the localization keys that authored JSON files bind to texts and pairs each with the
 * path of its file. ScanTextKeys walks the directory and parses one file at a time;
 * CollectTextKeys then descends through arrays and objects, appending to a list the caller owns.
 * Nothing is deduplicated, so a key bound twice is listed twice.
 */
#include "TextKeyScan.h"

#include <fstream>

namespace {

constexpr const char* kTextComponent = "TextComponenetLocalization";

std::string KeyOf(const nlohmann::json& fields) {
    auto it = fields.find("key");
    return it != fields.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void CollectTextKeys(const nlohmann::json& node, std::vector<std::string>& keys) {
    if (node.is_array()) {
        for (const auto& item : node) CollectTextKeys(item, keys);
        return;
    }
    if (!node.is_object())
        return;
    auto type = node.find("type");
    if (type != node.end() && type->is_string() && *type == kTextComponent)
        keys.push_back(KeyOf(node));
    // An override that sets no key adds nothing, while a component entry without one adds an empty
    // string.
    for (const auto& [name, value] : node.items()) {
        // Overrides map a component type to the fields they set.
        if (name == kTextComponent && value.is_object() && value.contains("key"))
            keys.push_back(KeyOf(value));
        CollectTextKeys(value, keys);
    }
}

std::vector<TextKeyUse> ScanTextKeys(const std::filesystem::path& dir) {
    std::vector<TextKeyUse> uses;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec))
        return uses;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json")
            continue;
        std::ifstream in(entry.path());
        // With exceptions turned off, bad JSON gives a discarded value, so one broken file does
        // not end the scan.
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_discarded()) {
            uses.push_back({entry.path().string(), "<unreadable>"});
            continue;
        }
        std::vector<std::string> keys;
        CollectTextKeys(doc, keys);
        for (auto& key : keys) uses.push_back({entry.path().string(), std::move(key)});
    }
    return uses;
}
