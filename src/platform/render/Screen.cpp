/*
 * Keeps one process-wide logical size and dpi, which Set writes and the getters read.
 */
#include "platform/render/Screen.h"

namespace platform {

namespace {
struct ScreenState {
    int width = 1280;
    int height = 720;
    float dpi = 96.0f;
};
ScreenState& state() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::width() { return state().width; }
int Screen::height() { return state().height; }
float Screen::dpi() { return state().dpi; }

void Screen::Set(int width, int height, float dpi) {
    // A width or height of zero or less keeps the earlier value, whereas such a dpi resets to 96.
    if (width > 0) state().width = width;
    if (height > 0) state().height = height;
    state().dpi = dpi > 0.0f ? dpi : 96.0f;
}

}  // namespace platform
