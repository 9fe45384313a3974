#pragma once

#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"

namespace platform {

// Triangles in a shape's local plane (z = 0), coloured per vertex. Shapes
// tessellate into one; trails and particles build one per frame.
struct Mesh {
    struct Vertex {
        Vector2 position;
        Color color;
    };
    std::vector<Vertex> vertices;
    std::vector<int> indices;  // three per triangle

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    int AddVertex(Vector2 p, Color c) {
        vertices.push_back({p, c});
        return static_cast<int>(vertices.size()) - 1;
    }
    void AddTriangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
    size_t TriangleCount() const { return indices.size() / 3; }
};

}  // namespace platform
