#pragma once

#include <string>

namespace platform {

// The system clipboard. Without a window (headless runs) there is none: the
// text is kept for this run only, so that a caller can still read it back.
class Clipboard {
public:
    // False when the system refused the text (it is kept here all the same).
    static bool SetText(const std::string& text);
    static std::string GetText();
};

}  // namespace platform
