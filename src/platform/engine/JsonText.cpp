/*
 * Checks text before handing it to the JSON library and turns each refusal into a labelled
 * message. ParseFile loads the file and passes it to Parse, which rejects blank text, NUL bytes
 * and excessive nesting, in that order, before the parser runs.
 */
#include "platform/engine/JsonText.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace platform {

// Counts open brackets in a single pass without recursion, skipping those inside strings. With
// maxDepth 1, "[[" returns the line of the second bracket.
int JsonText::LineTooDeep(std::string_view text, int maxDepth) {
    int depth = 0;
    int line = 1;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (c == '\n') ++line;
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return line;
        } else if (c == ']' || c == '}') {
            // Held at 0 so that stray closing brackets cannot offset the depth of later ones; the
            // parser reports them as bad syntax.
            depth = std::max(0, depth - 1);
        }
    }
    return 0;
}

bool JsonText::Parse(std::string_view text, const std::string& label, nlohmann::json& out, std::string* error) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        *error = label + ": the file is empty";
        return false;
    }
    if (text.find('\0') != std::string_view::npos) {
        *error = label + ": not a text file (it holds NUL bytes)";
        return false;
    }
    if (int line = LineTooDeep(text, kMaxDepth)) {
        *error = label + ": nested deeper than " + std::to_string(kMaxDepth) + " levels (line " + std::to_string(line) +
                 ")";
        return false;
    }
    try {
        out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        *error = label + ": not valid JSON: " + e.what();
        return false;
    }
    return true;
}

bool JsonText::ParseFile(const std::string& path, const std::string& label, nlohmann::json& out, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = label + ": cannot open the file";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), label, out, error);
}

}  // namespace platform
