#pragma once

#include <vector>

#include "platform/engine/Vector3.h"

namespace platform {

class Transform;

// Remembers the local poses and parents of a transform and its ancestors (up
// to a stop transform) so that a move made by code — directly, through a
// parent, or by re-parenting — is noticed without computing matrices. Checked
// for every collider every step, so the first link lives inline.
class TransformChain {
public:
    // Records `from` and its ancestors below `stop` (stop excluded; null: to the root).
    void Capture(const Transform* from, const Transform* stop);
    // Whether anything recorded changed since the last capture.
    bool Changed() const;
    // Re-reads only the first link (after the physics wrote that transform).
    void RefreshFirst();
    void Clear() {
        first_.transform = nullptr;
        rest_.clear();
    }

private:
    struct Link {
        const Transform* transform = nullptr;
        const Transform* parent = nullptr;
        Vector3 position;
        Vector3 euler;
        Vector3 scale;
        void Read(const Transform* t);
        bool Differs() const;
    };
    Link first_;
    std::vector<Link> rest_;
};

}  // namespace platform
