#include "platform/render/DrawList.h"

namespace platform {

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

size_t DrawList::TriangleCount() const {
    size_t n = 0;
    for (auto& b : batches_) n += b.indices.size() / 3;
    return n;
}

}  // namespace platform
