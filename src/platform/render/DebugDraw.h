#pragma once

#include <cstddef>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"

namespace platform {

class DrawList;

// Development overlays in screen pixels (origin top-left, y down, as the draw list counts). Game code
// submits shapes at any time of the frame; the render system draws them above the interface and then
// forgets them, so an overlay that wants to stay visible submits again every frame.
class DebugDraw {
public:
    static void Rect(Vector2 topLeft, Vector2 size, Color color);
    // A flat quad; corners in order (either winding).
    static void Quad(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Color color);
    // Triangles submitted since the last flush.
    static size_t PendingTriangles();
    // Appends what was submitted to `list` and empties the queue.
    static void Flush(DrawList& list);
    // Forgets what was submitted (frames without a picture).
    static void Clear();
};

}  // namespace platform
