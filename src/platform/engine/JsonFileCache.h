#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// Parsed JSON files kept for the process, by path, so that scenes and prefabs
// loaded again are not parsed again. The file is still read on every call and
// parsed anew when its text changed, so edited content shows on the next load.
// The documents are shared and never changed.
class JsonFileCache {
public:
    // The parsed file, or null with the message of JsonText::ParseFile in `error`.
    static std::shared_ptr<const nlohmann::json> Get(const std::string& path, const std::string& label,
                                                     std::string* error);
    // Forgets every document.
    static void Clear();
};

}  // namespace platform
