#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector2.h"
#include "platform/render/DrawList.h"
#include "platform/ui/Rect.h"

namespace platform {

struct UiVertex {
    Vector2 position;  // the element's own space
    Color color;
    Vector2 uv;
};

// A convex polygon of an element's picture, in the element's own space.
struct UiPolygon {
    std::vector<UiVertex> vertices;
    std::shared_ptr<const Image> image;  // none: flat colour
};

// The geometry an interface element draws this frame. Elements fill it in
// their own space; the canvas places it on the screen.
class UiMesh {
public:
    void Add(UiPolygon polygon);
    // A quad from `r`, uv from `uv` (min corner to max corner).
    void AddRect(const Rect& r, Color color, const std::shared_ptr<const Image>& image = nullptr,
                 const Rect& uv = Rect(0, 0, 1, 1));
    void Clear() { polygons_.clear(); }
    const std::vector<UiPolygon>& polygons() const { return polygons_; }
    std::vector<UiPolygon>& polygons() { return polygons_; }
    bool empty() const { return polygons_.empty(); }

    // The part of the polygon where dot(p - origin, normal) >= 0, colours and
    // uv carried along the cut.
    static UiPolygon ClipHalfPlane(const UiPolygon& poly, Vector2 origin, Vector2 normal);
    // The part inside an axis-aligned rectangle.
    static UiPolygon ClipToRect(const UiPolygon& poly, const Rect& r);

    // Appends the geometry to a draw list: `toScreen` maps the element's space
    // to screen pixels (origin bottom-left), the list is in pixels from the top
    // of a screen `screenHeight` tall; colours are multiplied by `tint`.
    void Emit(DrawList& list, const Affine& toScreen, float screenHeight, Color tint,
              const ClipRect& clip) const;

private:
    std::vector<UiPolygon> polygons_;
};

}  // namespace platform
