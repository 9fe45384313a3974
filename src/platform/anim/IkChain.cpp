#include "platform/anim/IkChain.h"

#include <cmath>

#include "platform/anim/Skeleton.h"

namespace platform {

namespace {

constexpr float kDegrees = 57.29577951308232f;
constexpr float kClose = 1e-5f;

float Wrap(float degrees) {
    while (degrees > 180.0f) degrees -= 360.0f;
    while (degrees <= -180.0f) degrees += 360.0f;
    return degrees;
}

float AngleOf(Vector2 v) {
    return std::atan2(v.y, v.x) * kDegrees;
}

Vector2 Toward(Vector2 from, Vector2 to, float distance, Vector2 fallback) {
    Vector2 d = to - from;
    float m = d.magnitude();
    if (m < kClose)
        return from + fallback * distance;
    return from + d * (distance / m);
}

// The chain's joints: each bone's origin, then the tip of the last bone.
std::vector<Vector2> Joints(const Skeleton& sk, const IkChainData& chain) {
    std::vector<Vector2> p;
    p.reserve(chain.bones.size() + 1);
    for (int b : chain.bones) p.push_back(sk.bones()[static_cast<size_t>(b)].worldPosition());
    const Bone& last = sk.bones()[static_cast<size_t>(chain.bones.back())];
    p.push_back(last.world.Apply({last.data->length, 0.0f}));
    return p;
}

// FABRIK: from the tip back to the root and forward again, keeping each segment's length.
std::vector<Vector2> Reach(std::vector<Vector2> q, Vector2 target) {
    const size_t n = q.size() - 1;
    std::vector<float> len(n);
    float total = 0.0f;
    for (size_t i = 0; i < n; ++i) total += len[i] = (q[i + 1] - q[i]).magnitude();
    const Vector2 root = q[0];
    const Vector2 straight = (target - root).magnitude() < kClose ? Vector2{1.0f, 0.0f} : (target - root).normalized();
    if ((target - root).magnitude() >= total) {
        for (size_t i = 0; i < n; ++i) q[i + 1] = q[i] + straight * len[i];
        return q;
    }
    for (int k = 0; k < IkChain::ITERATIONS && (q[n] - target).magnitude() > kClose; ++k) {
        q[n] = target;
        for (size_t i = n; i-- > 0;) q[i] = Toward(q[i + 1], q[i], len[i], straight * -1.0f);
        q[0] = root;
        for (size_t i = 0; i < n; ++i) q[i + 1] = Toward(q[i], q[i + 1], len[i], straight);
    }
    return q;
}

}  // namespace

void IkChain::Solve(Skeleton& sk, const IkChainData& chain) {
    if (chain.bones.empty() || chain.target < 0)
        return;
    const Vector2 target = sk.bones()[static_cast<size_t>(chain.target)].worldPosition();
    const std::vector<Vector2> before = Joints(sk, chain);
    const std::vector<Vector2> after = Reach(before, target);
    // Bone by bone from the root: turn it so that its segment points where the
    // solution says, then recompute what hangs below.
    for (size_t i = 0; i < chain.bones.size(); ++i) {
        const float wanted = AngleOf(after[i + 1] - after[i]);
        const std::vector<Vector2> now = Joints(sk, chain);
        Bone& bone = sk.bones()[static_cast<size_t>(chain.bones[i])];
        const float turn = Wrap(wanted - AngleOf(now[i + 1] - now[i]));
        // In a mirrored parent a positive local turn is clockwise on the page.
        const bool mirrored = bone.parent >= 0 && sk.bones()[static_cast<size_t>(bone.parent)].world.Determinant() < 0.0f;
        bone.local.rotation += mirrored ? -turn : turn;
        sk.UpdateWorldTransforms(false);
    }
}

}  // namespace platform
