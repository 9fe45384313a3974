/*
 * Turns a sprite into the polygons of an interface element. Populate takes the element's
 * rectangle, builds polygons according to the image type, trims them for a filled image and hands
 * them to the mesh. Bitmaps become textured rectangles, while vector shapes go through ShapeInto,
 * which maps their triangles from the shape's own box onto the target. Sliced and Tiled fall back
 * to Stretched when the sprite lacks what they need.
 */
#include "platform/ui/UIImage.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Mathf.h"
#include "platform/ui/RectTransform.h"

namespace platform {

CF_REGISTER_COMPONENT(UIImage);

namespace {

// Guards against a tiny tile size filling memory with tiles.
constexpr int kMaxTiles = 4096;

Vector2 MulEach(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

// A sector of a radial fill: centre, the unit-square extents around it, and
// the angles (degrees, counter-clockwise, lo <= hi) it covers.
struct Sweep {
    Vector2 center;
    Vector2 extent;
    float lo = 0.0f;
    float hi = 0.0f;
};

// Scaling by the extents makes 45 degrees point at the corner of the box whatever its proportions:
// extents of 100 by 50 give about (70.7, 35.4). The result is a direction, not a unit vector.
Vector2 Direction(const Sweep& s, float degrees) {
    float a = degrees * Mathf::Deg2Rad;
    return {std::cos(a) * s.extent.x, std::sin(a) * s.extent.y};
}

// Finds the angles covered for an amount from 0 to 1. Half and quarter fills first place the
// centre on an edge or corner and set the whole range the rectangle takes up from there, then
// choose the end to grow from.
Sweep RadialSweep(FillMethod method, int origin, bool clockwise, float amount, const Rect& r) {
    Sweep s;
    float span = 90.0f;
    float start = 0.0f;  // the angle the fill grows from
    if (method == FillMethod::Radial360) {
        static const float kStart[] = {-90.0f, 0.0f, 90.0f, 180.0f};  // Bottom, Right, Top, Left
        s.center = r.center();
        s.extent = r.size() * 0.5f;
        span = 360.0f;
        // The mask keeps the index within the four entries for any stored origin, so 5 acts as 1.
        start = kStart[origin & 3];
    } else {
        // The covered range [lo, lo + span]; a clockwise fill grows from its upper end.
        float lo = 0.0f;
        if (method == FillMethod::Radial180) {
            span = 180.0f;
            switch (origin & 3) {
                case 0:
                    s.center = {r.center().x, r.yMin()}, s.extent = {r.width * 0.5f, r.height}, lo = 0;
                    break;
                case 1:
                    s.center = {r.xMin(), r.center().y}, s.extent = {r.width, r.height * 0.5f}, lo = -90;
                    break;
                case 2:
                    s.center = {r.center().x, r.yMax()}, s.extent = {r.width * 0.5f, r.height}, lo = 180;
                    break;
                default:
                    s.center = {r.xMax(), r.center().y}, s.extent = {r.width, r.height * 0.5f}, lo = 90;
                    break;
            }
        } else {
            // Seen from a corner the whole rectangle lies within a quarter turn, so the extents
            // are its full size.
            s.extent = r.size();
            switch (origin & 3) {
                case 0:
                    s.center = r.min(), lo = 0;
                    break;
                case 1:
                    s.center = {r.xMin(), r.yMax()}, lo = -90;
                    break;
                case 2:
                    s.center = r.max(), lo = 180;
                    break;
                default:
                    s.center = {r.xMax(), r.yMin()}, lo = 90;
                    break;
            }
        }
        start = clockwise ? lo + span : lo;
    }
    // lo stays the smaller angle in both directions, because ApplyFill steps upwards from it. A
    // clockwise Radial180 fill with origin 0 and amount 0.5 starts at 180 and covers 90 to 180,
    // the left half.
    float sweep = span * amount;
    s.lo = clockwise ? start - sweep : start;
    s.hi = clockwise ? start : start + sweep;
    return s;
}

}  // namespace

void UIImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || sprite.empty())
        return;
    // With both anchors at one point the parent adds nothing to the size, so the size delta is the
    // whole size.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(sprite.size());
}

void UIImage::Populate(UiMesh& mesh) {
    const RectTransform* rt = rectTransform();
    if (!rt)
        return;
    Rect r = rt->rect();
    if (r.width <= 0.0f || r.height <= 0.0f)
        return;
    std::vector<UiPolygon> polys;
    switch (type) {
        case ImageType::Sliced:
            Sliced(r, polys);
            break;
        case ImageType::Tiled:
            Tiled(r, polys);
            break;
        case ImageType::Simple:
        case ImageType::Filled:
            Stretched(r, polys);
            break;
    }
    if (type == ImageType::Filled)
        ApplyFill(r, polys);
    for (UiPolygon& p : polys) mesh.Add(std::move(p));
}

void UIImage::ShapeInto(const Shape& shape, const Rect& box, const Rect& target,
                        std::vector<UiPolygon>& out) const {
    Vector2 bs = box.size();
    // A box from -5 to 5 on a target from 0 to 20 has scale 2, so x = 0 lands at 10. A box with no
    // width or height gets scale 0 instead of a division by zero.
    Vector2 scale{bs.x > 0 ? target.width / bs.x : 0.0f, bs.y > 0 ? target.height / bs.y : 0.0f};
    const Mesh& m = *shape.mesh();
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        UiPolygon tri;
        for (size_t k = 0; k < 3; ++k) {
            const Mesh::Vertex& v = m.vertices[static_cast<size_t>(m.indices[i + k])];
            tri.vertices.push_back({target.min() + MulEach(v.position - box.min(), scale), v.color, {}});
        }
        out.push_back(std::move(tri));
    }
}

void UIImage::Stretched(const Rect& r, std::vector<UiPolygon>& out) const {
    if (sprite.bitmap) {
        UiMesh m;
        m.AddRect(r, Color::white(), sprite.bitmap);
        out = std::move(m.polygons());
        return;
    }
    if (sprite.shape.empty()) {
        UiMesh m;
        m.AddRect(r, Color::white());
        out = std::move(m.polygons());
        return;
    }
    ShapeInto(sprite.shape, sprite.shapeBox(), r, out);
}

void UIImage::Sliced(const Rect& r, std::vector<UiPolygon>& out) {
    if (!sprite.bitmap && sprite.shape.kind() == ShapeKind::RoundedRect && !sprite.shape.empty()) {
        // Stretching would distort the rounded corners, so a copy of the shape is resized to the
        // rectangle and keeps its radius. The copy is remade only when something compared here
        // differs; a further setting that alters the shape must join this test.
        if (slicedShape_.rectSize() != r.size() || slicedShape_.radius() != sprite.shape.radius() ||
            slicedShape_.color() != sprite.shape.color() || slicedShape_.color2() != sprite.shape.color2() ||
            slicedShape_.gradient() != sprite.shape.gradient() ||
            slicedShape_.segments() != sprite.shape.segments()) {
            slicedShape_ = sprite.shape;
            slicedShape_.SetSize(r.size());
        }
        ShapeInto(slicedShape_, Rect(-r.width * 0.5f, -r.height * 0.5f, r.width, r.height), r, out);
        return;
    }
    if (!sprite.bitmap || !sprite.hasBorder()) {
        Stretched(r, out);
        return;
    }
    // Nine pieces; borders shrink together when the rectangle is smaller than both.
    Vector2 native = sprite.size();
    Vector2 lo = sprite.borderMin, hi = sprite.borderMax;
    // Borders of 30 and 30 in a width of 40 give fx = 40 / 60, so each becomes about 20 and no
    // middle column is left.
    float fx = lo.x + hi.x > r.width ? r.width / (lo.x + hi.x) : 1.0f;
    float fy = lo.y + hi.y > r.height ? r.height / (lo.y + hi.y) : 1.0f;
    float xs[4] = {r.xMin(), r.xMin() + lo.x * fx, r.xMax() - hi.x * fx, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + lo.y * fy, r.yMax() - hi.y * fy, r.yMax()};
    // The texture cuts use the unshrunk borders, so a squeezed border still shows its whole strip
    // of the bitmap.
    float us[4] = {0.0f, lo.x / native.x, 1.0f - hi.x / native.x, 1.0f};
    float vs[4] = {0.0f, lo.y / native.y, 1.0f - hi.y / native.y, 1.0f};
    UiMesh m;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j])
                continue;
            m.AddRect(Rect::MinMax({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}), Color::white(), sprite.bitmap,
                      Rect::MinMax({us[i], vs[j]}, {us[i + 1], vs[j + 1]}));
        }
    out = std::move(m.polygons());
}

void UIImage::Tiled(const Rect& r, std::vector<UiPolygon>& out) const {
    Vector2 tile = sprite.size();
    if (tile.x <= 0.0f || tile.y <= 0.0f) {
        Stretched(r, out);
        return;
    }
    // The small allowance keeps rounding from adding a tile: 100 / 50 gives 2, while 120 / 50
    // gives 3 with the last one cut.
    int nx = static_cast<int>(std::ceil(r.width / tile.x - 1e-4f));
    int ny = static_cast<int>(std::ceil(r.height / tile.y - 1e-4f));
    // Over the limit nothing is drawn at all; 64 by 64 tiles is just allowed.
    if (nx <= 0 || ny <= 0 || static_cast<long>(nx) * ny > kMaxTiles)
        return;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            Rect cell{r.xMin() + i * tile.x, r.yMin() + j * tile.y, tile.x, tile.y};
            std::vector<UiPolygon> pieces;
            if (sprite.bitmap) {
                UiMesh m;
                m.AddRect(cell, Color::white(), sprite.bitmap);
                pieces = std::move(m.polygons());
            } else {
                ShapeInto(sprite.shape, sprite.shapeBox(), cell, pieces);
            }
            // Tiles start at the lower-left corner, so only the right and top edges can be
            // crossed.
            bool inside = cell.xMax() <= r.xMax() + 1e-4f && cell.yMax() <= r.yMax() + 1e-4f;
            for (UiPolygon& p : pieces) {
                if (!inside)
                    p = UiMesh::ClipToRect(p, r);
                if (p.vertices.size() >= 3)
                    out.push_back(std::move(p));
            }
        }
}

void UIImage::ApplyFill(const Rect& r, std::vector<UiPolygon>& polys) const {
    float amount = Mathf::Clamp01(fillAmount);
    if (amount >= 1.0f)
        return;
    if (amount <= 0.0f) {
        polys.clear();
        return;
    }
    std::vector<UiPolygon> out;
    // The normal points to the side that is kept.
    auto keep = [&](Vector2 origin, Vector2 normal) {
        for (const UiPolygon& p : polys) {
            UiPolygon c = UiMesh::ClipHalfPlane(p, origin, normal);
            if (c.vertices.size() >= 3)
                out.push_back(std::move(c));
        }
    };
    if (fillMethod == FillMethod::Horizontal) {
        bool fromLeft = fillOrigin == static_cast<int>(OriginHorizontal::Left);
        // For x from 0 to 200 and an amount of 0.25, a fill from the left keeps 0 to 50 and one
        // from the right keeps 150 to 200.
        keep({fromLeft ? r.xMin() + r.width * amount : r.xMax() - r.width * amount, 0.0f},
             {fromLeft ? -1.0f : 1.0f, 0.0f});
    } else if (fillMethod == FillMethod::Vertical) {
        bool fromBottom = fillOrigin == static_cast<int>(OriginVertical::Bottom);
        keep({0.0f, fromBottom ? r.yMin() + r.height * amount : r.yMax() - r.height * amount},
             {0.0f, fromBottom ? -1.0f : 1.0f});
    } else {
        // Each piece of at most 90° is the intersection of two half-planes.
        Sweep s = RadialSweep(fillMethod, fillOrigin, fillClockwise, amount, r);
        // Two half-planes cannot bound a wedge wider than half a turn, hence the steps. A sweep of
        // 270 degrees gives three wedges, and the small allowance stops rounding from adding a
        // sliver as a fourth.
        for (float a = s.lo; a < s.hi - 1e-4f; a += 90.0f) {
            float b = std::min(a + 90.0f, s.hi);
            Vector2 da = Direction(s, a), db = Direction(s, b);
            for (const UiPolygon& p : polys) {
                // The first cut keeps what lies counter-clockwise of a, the second what lies
                // clockwise of b. Each wedge is cut from the untouched polys, which are replaced
                // only after the loop.
                UiPolygon c = UiMesh::ClipHalfPlane(p, s.center, {-da.y, da.x});
                c = UiMesh::ClipHalfPlane(c, s.center, {db.y, -db.x});
                if (c.vertices.size() >= 3)
                    out.push_back(std::move(c));
            }
        }
    }
    polys = std::move(out);
}

void UIImage::Fields(FieldVisitor& f) {
    Graphic::Fields(f);
    f.Field("sprite", sprite);
    f.Field("type", type);
    f.Field("fillMethod", fillMethod);
    f.Field("fillAmount", fillAmount);
    f.Field("fillClockwise", fillClockwise);
    f.Field("fillOrigin", fillOrigin);
}

}  // namespace platform
