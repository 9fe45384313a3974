/*
 * Builds one frame of world geometry: live, enabled, awoken Renderables fill the queue, which is
 * flushed through the camera before the optional grain pass is appended.
 */
#include "platform/render/WorldRenderer.h"

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderable.h"
#include "platform/render/Screen.h"

namespace platform {

void WorldRenderer::Build(const Engine& engine, const Camera* camera, DrawList& out) {
    lastTriangles_ = 0;
    if (!camera) {
        // Shapes submitted directly must not pile up while there is no camera.
        queue_.Clear();
        return;
    }
    // The list may already hold triangles, so only the difference is counted.
    size_t before = out.TriangleCount();
    for (auto& go : engine.objects()) {
        if (!go->IsAlive() || !go->activeInHierarchy()) continue;
        for (auto& c : go->components()) {
            if (!c->IsAlive() || !c->enabled() || !c->awoken()) continue;
            if (auto* r = dynamic_cast<Renderable*>(c.get())) r->Submit(queue_);
        }
    }
    queue_.Flush(*camera, out);
    if (camera->postProcessMaterial) grain_.Draw(*camera->postProcessMaterial, Screen::width(), Screen::height(), out);
    lastTriangles_ = out.TriangleCount() - before;
}

}  // namespace platform
