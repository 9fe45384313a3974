#pragma once

namespace platform {

class RectTransform;

// Brings layouts up to date: measures every layout element below a rectangle
// bottom-up and lets groups and fitters place and size top-down, widths
// first, then heights. The event system rebuilds all canvases at the start of
// each frame and the canvas layer before drawing; call ForceRebuildLayoutImmediate
// when code needs the measured sizes within the same frame.
struct LayoutRebuilder {
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    // Every active root canvas holding a layout group or fitter.
    static void RebuildAll();
};

}  // namespace platform
