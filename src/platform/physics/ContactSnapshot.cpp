/*
 * Keeps touching pairs in one vector ordered by (idA, idB), so Find can use binary search while
 * questions about one collider or body scan the whole vector. Normalize creates that order and
 * leaves one entry per key; a list filled through mutablePairs needs it before Find is used.
 * RemoveAll closes its gaps without reordering, so no new sort is needed afterwards.
 */
#include "platform/physics/ContactSnapshot.h"

#include <algorithm>

#include "platform/physics/Collider2D.h"

namespace platform {

const ContactPair* ContactSnapshot::Find(const Collider2D* a, const Collider2D* b) const {
    if (!a || !b || a == b)
        return nullptr;
    ContactPair key;
    key.idA = std::min(a->GetInstanceID(), b->GetInstanceID());
    key.idB = std::max(a->GetInstanceID(), b->GetInstanceID());
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key);
    // lower_bound stops at the first pair not below the key, which may be a later pair, so the key
    // is compared again.
    return it != pairs_.end() && it->SameKey(key) ? &*it : nullptr;
}

int ContactSnapshot::ContactCount(const Collider2D* c) const {
    int n = 0;
    for (const ContactPair& p : pairs_)
        if (!p.trigger && p.Involves(c))
            ++n;
    return n;
}

int ContactSnapshot::ContactCount(const Rigidbody2D* rb) const {
    int n = 0;
    for (const ContactPair& p : pairs_)
        if (!p.trigger && (p.a->attachedRigidbody() == rb || p.b->attachedRigidbody() == rb))
            ++n;
    return n;
}

// Trigger pairs count here, unlike in ContactCount.
bool ContactSnapshot::Touching(const Rigidbody2D* rb, const Collider2D* c) const {
    for (const ContactPair& p : pairs_) {
        if (!p.Involves(c))
            continue;
        if (p.Other(c)->attachedRigidbody() == rb)
            return true;
    }
    return false;
}

std::vector<ContactPair> ContactSnapshot::RemoveAll(const Collider2D* c) {
    std::vector<ContactPair> removed;
    for (const ContactPair& p : pairs_)
        if (p.Involves(c))
            removed.push_back(p);
    std::erase_if(pairs_, [c](const ContactPair& p) { return p.Involves(c); });
    return removed;
}

void ContactSnapshot::Normalize(std::vector<ContactPair>& pairs) {
    std::sort(pairs.begin(), pairs.end());
    size_t out = 0;
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (out > 0 && pairs[out - 1].SameKey(pairs[i])) {
            ContactPair& keep = pairs[out - 1];
            const ContactPair& extra = pairs[i];
            // One solid part makes the whole pair solid.
            keep.trigger = keep.trigger && extra.trigger;
            // Room is for two points: one kept plus two extra gives two, and the third is dropped.
            for (int k = 0; k < extra.pointCount && keep.pointCount < 2; ++k)
                keep.points[keep.pointCount++] = extra.points[k];
            if (keep.normal == Vector2{})
                keep.normal = extra.normal;
            continue;
        }
        pairs[out++] = pairs[i];
    }
    pairs.resize(out);
}

}  // namespace platform
