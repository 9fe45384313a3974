#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "platform/engine/Vector2.h"

namespace platform {

class Collider2D;

// Box2D's contact listener. It only records (Box2D is locked while it calls):
// the relative velocity of each pair at the moment its contact began, which
// the snapshot hands to OnCollisionEnter2D.
class ContactRecorder : public b2ContactListener {
public:
    struct Impact {
        const Collider2D* a;
        const Collider2D* b;
        Vector2 relativeVelocity;  // a's minus b's
    };

    void BeginContact(b2Contact* contact) override;
    void Clear() { impacts_.clear(); }
    // The recorded impact of a pair, oriented as (a, b); false when none.
    bool Find(const Collider2D* a, const Collider2D* b, Vector2& relativeVelocity) const;

private:
    std::vector<Impact> impacts_;
};

}  // namespace platform
