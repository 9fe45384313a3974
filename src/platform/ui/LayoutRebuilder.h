#pragma once

#include <cstdint>

namespace platform {

class Component;
class RectTransform;

// Brings layouts up to date: measures every layout element below a rectangle
// bottom-up and lets groups and fitters place and size top-down, widths
// first, then heights. The event system brings all canvases up to date at the
// start of each frame and the canvas layer before drawing; call
// ForceRebuildLayoutImmediate when code needs the measured sizes within the
// same frame.
struct LayoutRebuilder {
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    // Every active root canvas holding an enabled layout group or fitter, each
    // only when what its layout reads differs from what the canvas's last
    // rebuild left, or when that rebuild still moved something (a layout can
    // take more than one pass to settle).
    static void RebuildAll();

    // Groups and fitters say when they start and stop placing things.
    static void ControllerEnabled(Component* controller);
    static void ControllerDisabled(Component* controller);

    // Canvases RebuildAll has laid out since the program started.
    static uint64_t rebuildCount();
};

}  // namespace platform
