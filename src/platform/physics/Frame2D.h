#pragma once

#include <cmath>

#include "platform/engine/GameObject.h"  // brings Transform whole
#include "platform/engine/Vector2.h"

namespace platform {

// A 2D affine map (linear part and translation) taken from a Transform's
// matrix in the play plane: the pose of a body plus the scale left over.
struct Frame2D {
    float a = 1, b = 0, c = 0, d = 1;  // linear part: [a b; c d]
    Vector2 t;

    Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + t.x, c * p.x + d * p.y + t.y}; }
    float Determinant() const { return a * d - b * c; }
    // The larger stretch of the two axes (a circle's radius grows with it).
    float MaxScale() const { return std::fmax(std::sqrt(a * a + c * c), std::sqrt(b * b + d * d)); }
    bool NearlyEquals(const Frame2D& o) const {
        constexpr float eps = 1e-6f;
        return std::fabs(a - o.a) < eps && std::fabs(b - o.b) < eps && std::fabs(c - o.c) < eps &&
               std::fabs(d - o.d) < eps && std::fabs(t.x - o.t.x) < eps && std::fabs(t.y - o.t.y) < eps;
    }

    static Frame2D FromAffine(const Affine& m) {
        Frame2D f;
        f.a = m.m[0][0];
        f.b = m.m[0][1];
        f.c = m.m[1][0];
        f.d = m.m[1][1];
        f.t = {m.t.x, m.t.y};
        return f;
    }
    // Angle (radians) of the mapped x axis: the rotation of a body placed by this frame.
    float Angle() const { return std::atan2(c, a); }
    // This frame seen from a rigid pose (position, angle): inverse(pose) * this.
    Frame2D RelativeTo(Vector2 position, float angle) const {
        float cs = std::cos(angle), sn = std::sin(angle);
        Frame2D r;
        r.a = cs * a + sn * c;
        r.b = cs * b + sn * d;
        r.c = -sn * a + cs * c;
        r.d = -sn * b + cs * d;
        Vector2 dt = t - position;
        r.t = {cs * dt.x + sn * dt.y, -sn * dt.x + cs * dt.y};
        return r;
    }
};

}  // namespace platform
