#pragma once

#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/engine/Vector2.h"

namespace platform {

// A 2D affine map, p' = [a b; c d] p + (x, y): bone space to skeleton space,
// skeleton space to the world, the canvas or a test image.
struct Affine2 {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float x = 0.0f, y = 0.0f;

    Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + x, c * p.x + d * p.y + y}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }

    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d,     c * o.a + d * o.c,
                c * o.b + d * o.d, a * o.x + b * o.y + x, c * o.x + d * o.y + y};
    }

    // Identity when the map is degenerate (a bone scaled to zero).
    Affine2 Inverse() const {
        float det = Determinant();
        if (std::fabs(det) < 1e-12f)
            return {};
        float inv = 1.0f / det;
        Affine2 r{d * inv, -b * inv, -c * inv, a * inv, 0.0f, 0.0f};
        r.x = -(r.a * x + r.b * y);
        r.y = -(r.c * x + r.d * y);
        return r;
    }

    // Translation, then rotation (degrees, counter-clockwise), then scale.
    static Affine2 TRS(Vector2 t, float degrees, Vector2 scale) {
        float r = degrees * 0.017453292519943295f;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs * scale.x, -sn * scale.y, sn * scale.x, cs * scale.y, t.x, t.y};
    }

    // The play-plane part of an object's 3D transform (its x and y rows and columns).
    static Affine2 FromAffine(const Affine& m) {
        return {m.m[0][0], m.m[0][1], m.m[1][0], m.m[1][1], m.t.x, m.t.y};
    }
};

}  // namespace platform
