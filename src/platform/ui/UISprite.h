#pragma once

#include <memory>
#include <string>

#include "platform/engine/Vector2.h"
#include "platform/render/DrawList.h"
#include "platform/render/Shape.h"
#include "platform/ui/Rect.h"

namespace platform {

class FieldVisitor;

// The picture an interface image shows: a vector shape (as world sprites use)
// or a bitmap. Its native size is the frame when one is set (a box centred on
// the shape's origin, so a tile can leave room around its shape), else the
// shape's bounds, or the bitmap's pixels (one pixel per interface unit). The border marks the edges that keep
// their size when a bitmap is stretched (left, bottom, right, top); a rounded rectangle keeps its corner
// radius by itself. A plain value: assign another to swap the picture.
struct UISprite {
    std::string name;
    Shape shape;
    std::shared_ptr<const Image> bitmap;
    Vector2 borderMin;  // left, bottom
    Vector2 borderMax;  // right, top
    Vector2 frame;      // (0, 0): the shape's bounds

    static UISprite FromShape(Shape shape, std::string name = {});
    static UISprite FromBitmap(std::shared_ptr<const Image> bitmap, std::string name = {});

    // Nothing to draw: the image then shows a plain rectangle.
    bool empty() const { return !bitmap && shape.empty(); }
    // Native size in interface units.
    Vector2 size() const;
    // The box of the shape's space that maps onto the image's rectangle.
    Rect shapeBox() const;
    bool hasBorder() const {
        return borderMin.x > 0 || borderMin.y > 0 || borderMax.x > 0 || borderMax.y > 0;
    }

    // Scene fields: name, shape, borderMin, borderMax, frame.
    void Fields(FieldVisitor& f);
};

}  // namespace platform
