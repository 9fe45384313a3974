#pragma once

#include "platform/render/DrawList.h"
#include "platform/render/GrainPass.h"
#include "platform/render/RenderQueue.h"

namespace platform {

class Camera;
class Engine;

// Turns the scene into triangles: gathers every enabled Renderable of the
// active objects (scene order), adds what was submitted to queue() directly
// this frame, sorts, projects through the camera, adds the screen pass
// (grain) of the camera's material, and appends all of it to a draw list.
class WorldRenderer {
public:
    // Extra shapes for this frame only (code that is not a Renderable);
    // emptied by Build.
    RenderQueue& queue() { return queue_; }
    // Draws the world seen by `camera` (none: only clears the queue).
    void Build(const Engine& engine, const Camera* camera, DrawList& out);
    // Triangles appended by the last Build (statistics, tests).
    size_t lastTriangleCount() const { return lastTriangles_; }

private:
    RenderQueue queue_;
    GrainPass grain_;
    size_t lastTriangles_ = 0;
};

}  // namespace platform
