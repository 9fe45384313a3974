/*
 * Gathers triangles into batches that share an image and a clip rectangle, in the order they are
 * to be painted. The Add methods fetch the current batch through Batch, append their vertices and
 * then add indices relative to that batch. Rectangles and whole images are reduced to the two quad
 * methods.
 */
#include "platform/render/DrawList.h"

namespace platform {

// Compares with the last batch only, because joining an earlier one would change what is painted
// over what: images A, B, A make three batches. Images are compared by pointer, not by content.
// The reference holds until another batch is added or the list is cleared.
DrawBatch& DrawList::Batch(const std::shared_ptr<const Image>& image, const ClipRect& clip) {
    if (batches_.empty() || batches_.back().image != image || !(batches_.back().clip == clip)) {
        batches_.push_back(DrawBatch{image, clip, {}, {}});
    }
    return batches_.back();
}

void DrawList::AddTriangle(Vector2 a, Vector2 b, Vector2 c, Color color, const ClipRect& clip) {
    DrawBatch& batch = Batch(nullptr, clip);
    int base = static_cast<int>(batch.vertices.size());
    batch.vertices.push_back({a, color, {}});
    batch.vertices.push_back({b, color, {}});
    batch.vertices.push_back({c, color, {}});
    batch.indices.insert(batch.indices.end(), {base, base + 1, base + 2});
}

void DrawList::AddQuad(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Color color, const ClipRect& clip) {
    DrawBatch& batch = Batch(nullptr, clip);
    int base = static_cast<int>(batch.vertices.size());
    batch.vertices.push_back({a, color, {}});
    batch.vertices.push_back({b, color, {}});
    batch.vertices.push_back({c, color, {}});
    batch.vertices.push_back({d, color, {}});
    // Two triangles share the diagonal from a to c. With base 8 the indices are 8, 9, 10 and 8,
    // 10, 11.
    batch.indices.insert(batch.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void DrawList::AddRect(Vector2 topLeft, Vector2 size, Color color, const ClipRect& clip) {
    AddQuad(topLeft, {topLeft.x + size.x, topLeft.y}, topLeft + size, {topLeft.x, topLeft.y + size.y}, color, clip);
}

void DrawList::AddImage(const std::shared_ptr<const Image>& image, Vector2 topLeft, Vector2 size, Color tint,
                        const ClipRect& clip) {
    const Vector2 corners[4] = {topLeft, {topLeft.x + size.x, topLeft.y}, topLeft + size, {topLeft.x, topLeft.y + size.y}};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    AddImageQuad(image, corners, uvs, tint, clip);
}

void DrawList::AddImageQuad(const std::shared_ptr<const Image>& image, const Vector2 corners[4], const Vector2 uvs[4],
                            Color tint, const ClipRect& clip) {
    // A null image marks a flat colour batch, so without this check a missing picture would be
    // drawn as a plain tinted quad.
    if (!image) return;
    DrawBatch& batch = Batch(image, clip);
    int base = static_cast<int>(batch.vertices.size());
    for (int i = 0; i < 4; ++i) batch.vertices.push_back({corners[i], tint, uvs[i]});
    batch.indices.insert(batch.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

size_t DrawList::TriangleCount() const {
    size_t n = 0;
    for (auto& b : batches_) n += b.indices.size() / 3;
    return n;
}

}  // namespace platform
