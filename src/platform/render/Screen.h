#pragma once

namespace platform {

// The logical screen the game draws to. Its size is fixed when the window opens
// (resizing or fullscreen only scales the picture), so width, height and dpi
// read the same for the whole run.
class Screen {
public:
    // Logical width in pixels (1280 until set).
    static int width();
    // Logical height in pixels (720 until set).
    static int height();
    // Dots per inch of the display; 96 when the system reports none.
    static float dpi();
    // Fixes the logical resolution; the window calls it once at start (tests
    // and headless runs without a picture call it themselves). dpi <= 0 means
    // "unknown" and reads as 96.
    static void Set(int width, int height, float dpi = 0.0f);
};

}  // namespace platform
