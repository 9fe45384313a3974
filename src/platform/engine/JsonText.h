#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// Parses JSON the game reads from files (scenes, prefabs, rigs, input scripts,
// audio events). Nesting deeper than kMaxDepth is refused before anything is
// built: every reader walks the tree recursively, so an absurdly deep file
// would otherwise end in a stack overflow instead of a message.
class JsonText {
public:
    static constexpr int kMaxDepth = 100;

    // False with "<label>: <problem>" in `error` (empty, binary, too deep, bad syntax).
    static bool Parse(std::string_view text, const std::string& label, nlohmann::json& out, std::string* error);
    // Reads the whole file first; a missing or unreadable file is an error too.
    static bool ParseFile(const std::string& path, const std::string& label, nlohmann::json& out, std::string* error);

    // 1-based line of the first place nesting exceeds `maxDepth`, or 0 when it never does.
    static int LineTooDeep(std::string_view text, int maxDepth);
};

}  // namespace platform
