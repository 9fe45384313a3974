/*
 * Turns the graphics of the active root canvases into draw list entries. Layouts are rebuilt
 * first, then each canvas is walked in drawing order and every visible graphic fills one reused
 * mesh, which is emitted with its tint and clip.
 */
#include "platform/ui/CanvasLayer.h"

#include "platform/render/DrawList.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasWalker.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void CanvasLayer::Draw(DrawList& list) {
    LayoutRebuilder::RebuildAll();
    UiMesh mesh;
    // Each rectangle's screen map once per drawing (a parent's serves all its
    // children), for as long as nothing moves.
    RectTransform::ScreenCache cache;
    for (Canvas* canvas : Canvas::ActiveRootCanvases()) {
        float screenHeight = canvas->screenSize().y;
        CanvasWalker::Walk(*canvas, [&](Graphic& g, const CanvasContext& ctx) {
            Color t = g.tint();
            // These graphics carry their colour in the mesh, so white keeps it from being applied
            // twice.
            Color base = g.colorInVertices() ? Color::white() : g.color;
            float alpha = base.a * g.GetAlpha() * ctx.alpha * t.a;
            if (alpha <= 0.0f || (g.colorInVertices() && g.color.a <= 0.0f))
                return;
            mesh.Clear();
            g.Populate(mesh);
            if (mesh.empty())
                return;
            ClipRect clip;
            // The clip's y axis is flipped: on a screen 1080 high, 100 to 300 becomes a top of 780
            // with height 200.
            if (ctx.clipped)
                clip = {ctx.clip.xMin(), screenHeight - ctx.clip.yMax(), ctx.clip.width, ctx.clip.height};
            Color tint{base.r * t.r, base.g * t.g, base.b * t.b, alpha};
            mesh.Emit(list, g.rectTransform()->LocalToScreen(), screenHeight, tint, clip);
        });
    }
}

}  // namespace platform
