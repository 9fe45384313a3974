/*
 * Take records a transform chain from the given transform up to its root, and Matches walks the
 * chain again and stops at the first link that differs.
 */
#include "platform/render/PlacementStamp.h"

#include <bit>
#include <cstdint>

#include "platform/engine/Transform.h"

namespace platform {

namespace {
// Unlike ==, this tells 0 from -0 and lets a NaN match the same NaN.
bool SameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}
bool SameBits(Vector3 a, Vector3 b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}
}  // namespace

bool PlacementStamp::Matches(const Transform* t) const {
    // Without this, null would match an empty stamp, since both have zero links.
    if (!t)
        return false;
    size_t i = 0;
    for (; t; t = t->parent(), ++i) {
        if (i >= links_.size())
            return false;
        const Link& l = links_[i];
        if (l.transform != t || l.parent != t->parent() || !SameBits(l.position, t->localPosition()) ||
            !SameBits(l.euler, t->localEulerAngles()) || !SameBits(l.scale, t->localScale()))
            return false;
    }
    return i == links_.size();
}

void PlacementStamp::Take(const Transform* t) {
    links_.clear();
    for (; t; t = t->parent())
        links_.push_back({t, t->parent(), t->localPosition(), t->localEulerAngles(), t->localScale()});
}

}  // namespace platform
