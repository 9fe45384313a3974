#pragma once

#include <string>

// A content fault shown in the window, over whatever scene is running, so that
// bad content is never just a black screen. Lives across scene loads; a new
// fault replaces the text.
class LoadFailureScreen {
public:
    static void Show(const std::string& message);
    // The text on screen now; empty when nothing is shown.
    static std::string Text();
};
