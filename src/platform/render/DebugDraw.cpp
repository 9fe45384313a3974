/*
 * Queues overlay shapes in one draw list shared by all callers until Flush copies them into the
 * frame's list. Flush keeps the order in which the shapes came and then empties the queue, while
 * Clear empties it without drawing.
 */
#include "platform/render/DebugDraw.h"

#include "platform/render/DrawList.h"

namespace platform {

namespace {
DrawList& Pending() {
    static DrawList list;
    return list;
}
}  // namespace

void DebugDraw::Rect(Vector2 topLeft, Vector2 size, Color color) { Pending().AddRect(topLeft, size, color); }

void DebugDraw::Quad(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Color color) {
    Pending().AddQuad(a, b, c, d, color);
}

size_t DebugDraw::PendingTriangles() { return Pending().TriangleCount(); }

void DebugDraw::Flush(DrawList& list) {
    for (const DrawBatch& batch : Pending().batches()) {
        DrawBatch& into = list.Batch(batch.image, batch.clip);
        // Indices count from the start of their own batch, so they shift by what the target batch
        // already holds: with 4 vertices there, index 2 becomes 6.
        const int base = static_cast<int>(into.vertices.size());
        into.vertices.insert(into.vertices.end(), batch.vertices.begin(), batch.vertices.end());
        for (int i : batch.indices) into.indices.push_back(base + i);
    }
    Clear();
}

void DebugDraw::Clear() { Pending().Clear(); }

}  // namespace platform
