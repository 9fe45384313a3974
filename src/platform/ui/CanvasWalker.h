#pragma once

#include <functional>

#include "platform/ui/Rect.h"

namespace platform {

class Canvas;
class GameObject;
class Graphic;

// What the groups and masks above an element add up to.
struct CanvasContext {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;  // screen pixels, when clipped
};

// Visits the graphics below a root canvas in drawing order (parents before
// children, siblings in order), skipping inactive objects, disabled graphics
// and the subtrees of disabled inner canvases.
struct CanvasWalker {
    using Visit = std::function<void(Graphic&, const CanvasContext&)>;
    static void Walk(Canvas& root, const Visit& visit);
};

}  // namespace platform
