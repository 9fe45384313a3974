#pragma once

#include <span>

#include "platform/engine/EnumNames.h"
#include "platform/render/Shape.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/UISprite.h"

namespace platform {

// Simple stretches the sprite over the rectangle; Sliced keeps its border (a
// rounded rectangle its corner radius) and stretches the middle; Tiled repeats
// it at its native size from the lower-left corner, cutting the last tiles;
// Filled shows the part given by the fill settings.
enum class ImageType { Simple, Sliced, Tiled, Filled };
CF_ENUM_NAMES(ImageType, "Simple", "Sliced", "Tiled", "Filled")

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
CF_ENUM_NAMES(FillMethod, "Horizontal", "Vertical", "Radial90", "Radial180", "Radial360")

// Where a fill starts (`fillOrigin`), by method.
enum class OriginHorizontal { Left, Right };
enum class OriginVertical { Bottom, Top };
enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
enum class Origin180 { Bottom, Left, Top, Right };
enum class Origin360 { Bottom, Right, Top, Left };

// An interface picture: a sprite (vector shape or bitmap) or, without one, a
// plain rectangle, tinted by `color`. Radial fills measure their angle in the
// rectangle's unit square (as gauge pictures are drawn square): 360 turns
// around the centre from the origin side, 180 around the middle of the origin
// edge, 90 around the origin corner; clockwise runs as a clock does.
class UIImage : public Graphic, public ILayoutElement {
    CF_COMPONENT(UIImage)
public:
    UISprite sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // 0..1: the part shown when Filled.
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    // An Origin* value for the fill method.
    int fillOrigin = 0;

    // Size the rectangle to the sprite's native size (anchors collapsed to
    // their lower-left point).
    void SetNativeSize();

    void Populate(UiMesh& mesh) override;
    float preferredWidth() const override { return sprite.size().x; }
    float preferredHeight() const override { return sprite.size().y; }
    void Fields(FieldVisitor& f) override;

private:
    void Stretched(const Rect& r, std::vector<UiPolygon>& out) const;
    void Sliced(const Rect& r, std::vector<UiPolygon>& out);
    void Tiled(const Rect& r, std::vector<UiPolygon>& out) const;
    void ShapeInto(const Shape& shape, const Rect& box, const Rect& target,
                   std::vector<UiPolygon>& out) const;
    void ApplyFill(const Rect& r, std::vector<UiPolygon>& polys) const;

    // The rounded rectangle rebuilt at the drawn size for Sliced.
    Shape slicedShape_;
};

}  // namespace platform
