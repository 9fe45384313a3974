#pragma once

#include <span>

#include "platform/engine/Color.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Vector2.h"
#include "platform/render/Renderable.h"
#include "platform/render/Shape.h"

namespace platform {

// Simple draws the shape as authored; Sliced stretches it to `size` (a rounded
// rectangle keeps its corner radius); Tiled repeats it across `size`, cutting
// the tiles at the edges.
enum class SpriteDrawMode { Simple, Sliced, Tiled };
CF_ENUM_NAMES(SpriteDrawMode, "Simple", "Sliced", "Tiled")

// A world sprite: a vector shape placed by the object's transform (a negative
// scale mirrors it), tinted by `color`.
class SpriteRenderer : public Renderable {
    CF_COMPONENT(SpriteRenderer)
public:
    // The picture; assign a new one to swap it at run time.
    Shape shape;
    Color color = Color::white();
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;

    // Drawn size in local units: the shape's bounds in Simple mode, the set
    // size in Sliced and Tiled modes.
    Vector2 size() const;
    // Sets the drawn size (used by Sliced and Tiled; ignored by Simple).
    void SetSize(Vector2 size) { size_ = size; }
    // The drawn area in world units on the play plane (axis-aligned box of the
    // transformed local bounds).
    ShapeBounds worldBounds() const;

    void Submit(RenderQueue& queue) override;
    // Scene fields: shape, color, drawMode, size, and Renderable's.
    void Fields(FieldVisitor& f) override;

private:
    std::shared_ptr<const Mesh> LaidOutMesh() const;

    Vector2 size_;  // (0, 0): the shape's own size
    // Tiled/Sliced meshes are rebuilt only when shape or size change.
    mutable std::shared_ptr<const Mesh> laidOut_;
    mutable std::shared_ptr<const Mesh> laidOutFrom_;
    mutable Vector2 laidOutSize_;
    mutable SpriteDrawMode laidOutMode_ = SpriteDrawMode::Simple;
};

}  // namespace platform
