#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Vector2.h"

namespace platform {

class Collider2D;
class Rigidbody2D;

// Two colliders touching after a physics step; `a` has the lower instance id.
struct ContactPair {
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;
    uint64_t idA = 0;
    uint64_t idB = 0;
    bool trigger = false;
    int pointCount = 0;
    Vector2 points[2];
    Vector2 normal;            // from a towards b
    Vector2 relativeVelocity;  // a's velocity minus b's when the contact began

    bool SameKey(const ContactPair& o) const { return idA == o.idA && idB == o.idB; }
    bool operator<(const ContactPair& o) const { return idA != o.idA ? idA < o.idA : idB < o.idB; }
    bool Involves(const Collider2D* c) const { return a == c || b == c; }
    Collider2D* Other(const Collider2D* c) const { return a == c ? b : a; }
};

// The set of touching collider pairs taken after each physics step, sorted by
// instance ids. Colliders leave it at once when they leave the world, so its
// pointers are always live.
class ContactSnapshot {
public:
    const std::vector<ContactPair>& pairs() const { return pairs_; }
    std::vector<ContactPair>& mutablePairs() { return pairs_; }
    const ContactPair* Find(const Collider2D* a, const Collider2D* b) const;
    int ContactCount(const Collider2D* c) const;
    int ContactCount(const Rigidbody2D* rb) const;
    bool Touching(const Rigidbody2D* rb, const Collider2D* c) const;
    // Takes out every pair of `c`, returning them.
    std::vector<ContactPair> RemoveAll(const Collider2D* c);
    // Sorts and merges pairs met through several fixtures or shape children.
    static void Normalize(std::vector<ContactPair>& pairs);

private:
    std::vector<ContactPair> pairs_;
};

}  // namespace platform
