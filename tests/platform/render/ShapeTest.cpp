/*
 * Checks that outlines are turned into triangles that cover the right area, and that the bounds,
 * colours and sharing of the resulting meshes hold. The triangulator is fed raw point lists first;
 * the later tests go through Shape, whose mesh() hands over vertices and an index list read three
 * at a time. MeshArea joins both halves by reducing a mesh to one number that can be compared with
 * an area worked out by hand. Curved shapes are compared with a tolerance, because their outlines
 * are made of straight segments.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Shape.h"
#include "platform/render/Triangulator.h"

using namespace platform;

namespace {

// Adds half the absolute cross product of two edges per triangle. Taking the absolute value means
// winding does not matter here, and a region covered twice is counted twice, so an overlap makes
// the sum too large just as a gap makes it too small.
float MeshArea(const Mesh& mesh) {
    float area = 0.0f;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        Vector2 a = mesh.vertices[mesh.indices[i]].position;
        Vector2 b = mesh.vertices[mesh.indices[i + 1]].position;
        Vector2 c = mesh.vertices[mesh.indices[i + 2]].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
    }
    return area;
}

// An area of 0 means that the expected value is worked out from the points instead of being given.
struct PolygonCase {
    const char* name;
    std::vector<Vector2> points;
    float area;
};

// The outlines come in both windings. The U, for example, is a 3 by 3 square less a 1 by 2 notch,
// so 7; the comb is 15 less two such notches, so 11.
TEST(TriangulatorTest, ConcavePolygonsAreCoveredExactlyOnce) {
    const PolygonCase cases[] = {
        {"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, 4.0f},
        {"U clockwise", {{0, 0}, {0, 3}, {1, 3}, {1, 1}, {2, 1}, {2, 3}, {3, 3}, {3, 0}}, 7.0f},
        {"star", {{0, 3}, {1, 1}, {3, 1}, {1.5f, -0.5f}, {2, -3}, {0, -1.5f}, {-2, -3}, {-1.5f, -0.5f}, {-3, 1}, {-1, 1}},
         0.0f},
        {"comb", {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, 11.0f},
        {"repeated and collinear points", {{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}, 4.0f},
    };
    for (const PolygonCase& c : cases) {
        std::vector<int> indices;
        EXPECT_TRUE(Triangulator::EarClip(c.points, indices)) << c.name;
        Mesh mesh;
        for (Vector2 p : c.points) mesh.AddVertex(p, Color::white());
        mesh.indices = indices;
        // Only the star takes the second branch: its cross products add up to -29, so the expected
        // area is 14.5. The sign shows the winding alone, hence fabs.
        float expected = c.area > 0 ? c.area : std::fabs(Triangulator::SignedArea2(c.points)) * 0.5f;
        EXPECT_NEAR(MeshArea(mesh), expected, 1e-4f) << c.name;
        // Every triangle comes out counter-clockwise (none folded over).
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            Vector2 a = c.points[indices[i]], b = c.points[indices[i + 1]], d = c.points[indices[i + 2]];
            // Zero is accepted because repeated or collinear points may give a flat triangle; only
            // a negative value means a flipped one.
            EXPECT_GE((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x), 0.0f) << c.name;
        }
    }
}

// Two points, or three on one line, enclose no area: the call reports failure and must leave the
// index list empty.
TEST(TriangulatorTest, DegenerateOutlinesGiveNothing) {
    std::vector<int> indices;
    EXPECT_FALSE(Triangulator::EarClip(std::vector<Vector2>{{0, 0}, {1, 1}}, indices));
    EXPECT_FALSE(Triangulator::EarClip(std::vector<Vector2>{{0, 0}, {1, 1}, {2, 2}}, indices));
    EXPECT_TRUE(indices.empty());
}

TEST(ShapeTest, TessellatedAreasMatchTheShapes) {
    EXPECT_NEAR(MeshArea(*Shape::Rect({2, 3}).mesh()), 6.0f, 1e-4f);
    EXPECT_NEAR(MeshArea(*Shape::Circle(1.0f).SetSegments(256).mesh()), 3.14159f, 1e-3f);
    float r = 0.5f;
    // Each corner loses the part of an r by r square outside its quarter circle, (4 - pi) * r * r
    // over all four: 8 - 0.215 = 7.785.
    float rounded = 4.0f * 2.0f - (4.0f - 3.14159f) * r * r;
    EXPECT_NEAR(MeshArea(*Shape::RoundedRect({4, 2}, r).SetSegments(512).mesh()), rounded, 1e-3f);
    EXPECT_NEAR(MeshArea(*Shape::Line({{0, 0}, {4, 0}}, 0.5f).mesh()), 2.0f, 1e-4f);
    // A right-angle turn with mitred joins covers both legs and the corner square once.
    EXPECT_NEAR(MeshArea(*Shape::Line({{0, 0}, {4, 0}, {4, 4}}, 1.0f).mesh()), 8.0f, 1e-3f);
}

TEST(ShapeTest, BoundsAreReadable) {
    ShapeBounds b = Shape::Polygon({{-1, 0}, {3, 0}, {1, 2}}).bounds();
    EXPECT_EQ(b.size(), Vector2(4, 2));
    EXPECT_EQ(Shape::Circle(0.25f).bounds().size(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(Shape::RoundedRect({3, 1}, 0.2f).bounds().size(), Vector2(3, 1));
    // The bounds reach half the width beyond the end points too: 2 + 2 * 0.25 = 2.5 long. The area
    // test above shows that the mesh itself adds nothing there.
    EXPECT_EQ(Shape::Line({{0, 0}, {2, 0}}, 0.5f).bounds().size(), Vector2(2.5f, 0.5f));
}

TEST(ShapeTest, GradientsRunAcrossTheBounds) {
    Color bottom = Color::black(), top = Color::white();
    auto mesh = Shape::Rect({2, 2}).SetVerticalGradient(bottom, top).mesh();
    // Holds only while the rectangle has vertices on its edges alone; one in the interior would
    // get a blended colour.
    for (auto& v : mesh->vertices) EXPECT_FLOAT_EQ(v.color.r, v.position.y > 0 ? 1.0f : 0.0f);
    auto h = Shape::Rect({2, 2}).SetHorizontalGradient(bottom, top).mesh();
    for (auto& v : h->vertices) EXPECT_FLOAT_EQ(v.color.g, v.position.x > 0 ? 1.0f : 0.0f);
}

TEST(ShapeTest, RadialGradientFadesOutwardsFromThePivot) {
    Color center{1, 0.8f, 0.5f, 1}, edge{1, 0.8f, 0.5f, 0};
    auto circle = Shape::Circle(2.0f).SetSegments(16).SetRadialGradient(center, edge).mesh();
    // The rings cover the disc exactly once, and alpha never rises going outwards.
    EXPECT_NEAR(MeshArea(*circle), 16 * 0.5f * 4.0f * std::sin(2.0f * 3.14159265f / 16), 1e-3f);
    // These starting values let the first vertex, at radius 0, pass as a new ring. After that,
    // only the first vertex of each larger radius is compared, which relies on the vertices being
    // stored from the centre outwards.
    float lastAlpha = 2.0f, lastRadius = -1.0f;
    for (auto& v : circle->vertices) {
        float r = v.position.magnitude();
        if (r > lastRadius + 1e-4f) {
            EXPECT_LT(v.color.a, lastAlpha) << "at radius " << r;
            lastAlpha = v.color.a;
            lastRadius = r;
        }
    }
    EXPECT_FLOAT_EQ(circle->vertices.front().color.a, 1.0f);
    EXPECT_FLOAT_EQ(circle->vertices.back().color.a, 0.0f);
    // Eased: halfway out, three quarters of the way to the edge colour.
    for (auto& v : circle->vertices)
        if (std::fabs(v.position.magnitude() - 1.0f) < 1e-4f) EXPECT_NEAR(v.color.a, 0.25f, 1e-4f);
    // Any other outline: by distance from the pivot, the farthest corner at the edge colour.
    auto rect = Shape::Rect({2, 2}).SetRadialGradient(center, edge).mesh();
    // All four corners are equally far from the pivot, so each one is a farthest corner and gets
    // the edge alpha of 0.
    for (auto& v : rect->vertices) EXPECT_FLOAT_EQ(v.color.a, 0.0f);
}

TEST(ShapeTest, CopiesShareTheMeshUntilOneChanges) {
    Shape a = Shape::Circle(1.0f);
    // Builds the mesh before the copy is made, so that there is one to share.
    a.mesh();
    Shape b = a;
    EXPECT_EQ(a.mesh().get(), b.mesh().get());
    b.SetColor({1, 0, 0, 1});
    EXPECT_NE(a.mesh().get(), b.mesh().get());
    EXPECT_FLOAT_EQ(a.mesh()->vertices[0].color.g, 1.0f);
    EXPECT_FLOAT_EQ(b.mesh()->vertices[0].color.g, 0.0f);
}

}  // namespace
