#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Vector2.h"
#include "platform/render/Mesh.h"

namespace platform {

class FieldVisitor;

enum class ShapeKind { Polygon, Circle, RoundedRect, Line };
CF_ENUM_NAMES(ShapeKind, "Polygon", "Circle", "RoundedRect", "Line")

// How the fill colour varies across the shape: along its bounding box, or
// outwards from the pivot (a soft light: full at the pivot, fading to the edge).
enum class GradientDirection { None, Vertical, Horizontal, Radial };
CF_ENUM_NAMES(GradientDirection, "None", "Vertical", "Horizontal", "Radial")

// Local axis-aligned bounds of a shape.
struct ShapeBounds {
    Vector2 min;
    Vector2 max;
    Vector2 size() const { return max - min; }
    Vector2 center() const { return (min + max) * 0.5f; }
};

// A vector picture in local units, centred on its pivot (0, 0): a filled
// polygon (concave allowed, no self-intersections), a circle, a rounded
// rectangle or a polyline with width, with one colour or a two-colour
// gradient. A plain value: copies are cheap and share the tessellated mesh
// until one of them changes.
class Shape {
public:
    Shape() = default;
    // A filled polygon; points in either winding.
    static Shape Polygon(std::vector<Vector2> points, Color color = Color::white());
    // A filled rectangle of `size`, centred on the pivot.
    static Shape Rect(Vector2 size, Color color = Color::white());
    // A filled rectangle with round corners (radius clamped to half the shorter side).
    static Shape RoundedRect(Vector2 size, float cornerRadius, Color color = Color::white());
    // A filled disc.
    static Shape Circle(float radius, Color color = Color::white());
    // A stroked polyline `width` units wide (closed joins the last point to the first).
    static Shape Line(std::vector<Vector2> points, float width, Color color = Color::white(), bool closed = false);

    // Solid colour (also the gradient's start).
    Shape& SetColor(Color c);
    // Gradient from `bottom` (at min y) to `top` (at max y).
    Shape& SetVerticalGradient(Color bottom, Color top);
    // Gradient from `left` (at min x) to `right` (at max x).
    Shape& SetHorizontalGradient(Color left, Color right);
    // Gradient from `center` (at the pivot) to `edge` (at the farthest point of
    // the outline). A circle is laid out in rings and eases out, so a light
    // drawn with a transparent edge has no visible rim or cone.
    Shape& SetRadialGradient(Color center, Color edge);
    Shape& ClearGradient();
    // Segments of a full circle for circles and round corners (0: chosen by size).
    Shape& SetSegments(int segments);
    Shape& SetPoints(std::vector<Vector2> points);
    Shape& SetSize(Vector2 size);
    Shape& SetRadius(float radius);
    Shape& SetLineWidth(float width);

    ShapeKind kind() const { return kind_; }
    Color color() const { return color_; }
    Color color2() const { return color2_; }
    GradientDirection gradient() const { return gradient_; }
    const std::vector<Vector2>& points() const { return points_; }
    Vector2 rectSize() const { return size_; }
    float radius() const { return radius_; }
    float lineWidth() const { return lineWidth_; }
    bool closed() const { return closed_; }
    int segments() const { return segments_; }
    bool empty() const;

    // Bounds of the drawn area in local units (lines include their width).
    ShapeBounds bounds() const;
    // The triangles, tessellated once and shared between copies.
    const std::shared_ptr<const Mesh>& mesh() const;

    // Scene fields: kind, points, size, radius, width, closed, color, gradient,
    // color2, segments.
    void Fields(FieldVisitor& f);

private:
    void Changed() { mesh_.reset(); }

    ShapeKind kind_ = ShapeKind::Polygon;
    std::vector<Vector2> points_;
    Vector2 size_;
    float radius_ = 0.0f;
    float lineWidth_ = 0.1f;
    bool closed_ = false;
    Color color_ = Color::white();
    Color color2_ = Color::white();
    GradientDirection gradient_ = GradientDirection::None;
    int segments_ = 0;
    mutable std::shared_ptr<const Mesh> mesh_;
};

}  // namespace platform
