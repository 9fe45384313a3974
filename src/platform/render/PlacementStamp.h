#pragma once

#include <vector>

#include "platform/engine/Vector3.h"

namespace platform {

class Transform;

// The local poses and parents of a transform and of each ancestor, kept bit
// for bit. While a transform still matches its stamp, its world placement (a
// pure function of those) is exactly what it was, so anything made from it
// can be kept instead of made again. Stored pointers are only compared, never
// followed.
class PlacementStamp {
public:
    bool Matches(const Transform* t) const;
    void Take(const Transform* t);
    void Clear() { links_.clear(); }

private:
    struct Link {
        const Transform* transform;
        const Transform* parent;
        Vector3 position;
        Vector3 euler;
        Vector3 scale;
    };
    std::vector<Link> links_;
};

}  // namespace platform
