/*
 * Builds interface sprites from a shape or a bitmap and measures them: a bitmap's pixels come
 * first, then a frame positive on both axes, then the shape's bounds.
 */
#include "platform/ui/UISprite.h"

#include "platform/engine/FieldVisitor.h"

namespace platform {

UISprite UISprite::FromShape(Shape shape, std::string name) {
    UISprite s;
    s.shape = std::move(shape);
    s.name = std::move(name);
    return s;
}

UISprite UISprite::FromBitmap(std::shared_ptr<const Image> bitmap, std::string name) {
    UISprite s;
    s.bitmap = std::move(bitmap);
    s.name = std::move(name);
    return s;
}

Vector2 UISprite::size() const {
    if (bitmap)
        return {static_cast<float>(bitmap->width), static_cast<float>(bitmap->height)};
    if (frame.x > 0.0f && frame.y > 0.0f)
        return frame;
    if (shape.empty())
        return {};
    return shape.bounds().size();
}

// Looks only at the frame and the shape, even when a bitmap is set. A frame of (40, 20) gives the
// box from (-20, -10) to (20, 10).
Rect UISprite::shapeBox() const {
    if (frame.x > 0.0f && frame.y > 0.0f)
        return {-frame.x * 0.5f, -frame.y * 0.5f, frame.x, frame.y};
    ShapeBounds b = shape.bounds();
    return Rect::MinMax(b.min, b.max);
}

void UISprite::Fields(FieldVisitor& f) {
    f.Field("name", name);
    f.Field("shape", shape);
    f.Field("borderMin", borderMin);
    f.Field("borderMax", borderMax);
    f.Field("frame", frame);
}

}  // namespace platform
