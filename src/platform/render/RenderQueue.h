#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Transform.h"
#include "platform/render/DrawList.h"
#include "platform/render/Mesh.h"
#include "platform/render/Shape.h"

namespace platform {

class Camera;
namespace detail {
struct Projection;
}

// Whether a sprite is clipped by the sprite masks whose sorting range holds it.
enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };
CF_ENUM_NAMES(MaskInteraction, "None", "VisibleInsideMask", "VisibleOutsideMask")

// A world-space rectangle that clips the sprites of sorting orders
// backSortingOrder..frontSortingOrder (inclusive) that ask to be masked.
struct MaskRegion {
    Vector3 corners[4];  // world points; the screen box around them clips
    int backSortingOrder = 0;
    int frontSortingOrder = 0;
};

// One frame's world geometry before sorting. Components (Renderable::Submit)
// and other code (the skeletal animation) put shapes here; the world renderer
// sorts everything by sorting order, then by depth from far to near (then by
// submission order), projects each vertex through the camera and writes the
// triangles to the frame's draw list.
class RenderQueue {
public:
    // Draws `shape` placed by `world` (local z = 0), colours multiplied by
    // `tint`. Sorting depth is the world z of the shape's pivot.
    void Submit(const Shape& shape, const Affine& world, Color tint, int sortingOrder,
                MaskInteraction mask = MaskInteraction::None);
    // The same for a prepared mesh (kept alive until the frame is drawn).
    void Submit(std::shared_ptr<const Mesh> mesh, const Affine& world, Color tint, int sortingOrder,
                MaskInteraction mask = MaskInteraction::None);
    // Same with an explicit sorting depth (world z, larger is farther).
    void SubmitAtDepth(std::shared_ptr<const Mesh> mesh, const Affine& world, Color tint, int sortingOrder,
                       float depth, MaskInteraction mask = MaskInteraction::None);
    void AddMask(const MaskRegion& mask);

    size_t size() const { return items_.size(); }
    void Clear();
    // Sorts, projects through `camera` and appends to `out`; then clears.
    void Flush(const Camera& camera, DrawList& out);

private:
    struct Item {
        std::shared_ptr<const Mesh> mesh;
        Affine world;
        Color tint;
        int sortingOrder;
        float depth;
        MaskInteraction mask;
        uint32_t sequence;
    };
    struct ScreenMask {
        ClipRect rect;
        int back, front;
    };
    void Emit(const Item& item, const detail::Projection& proj, const std::vector<ScreenMask>& masks, DrawList& out);

    std::vector<Item> items_;
    std::vector<MaskRegion> masks_;
    std::vector<const Item*> order_;
    std::vector<Vector2> projected_;
    uint32_t sequence_ = 0;
};

}  // namespace platform
