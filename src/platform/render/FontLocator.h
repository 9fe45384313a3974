#pragma once

#include <optional>
#include <string>

namespace platform {

struct FontFile {
    std::string path;
    int index = 0;  // face inside a collection (.ttc)
    std::string family;
    bool italic = false;  // italic or oblique
    bool bold = false;
};

// Finds font files through fontconfig. Its match never fails (it answers
// with some other font), so the answer is checked: a face is returned only
// when its family is the one asked for and its slant and weight agree.
struct FontLocator {
    static std::optional<FontFile> Find(const std::string& family, bool italic, bool bold);
    // Whatever fontconfig offers for a generic name ("sans-serif"), unchecked.
    static std::optional<FontFile> Any(const std::string& generic);
};

}  // namespace platform
