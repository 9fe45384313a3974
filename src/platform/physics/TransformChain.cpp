#include "platform/physics/TransformChain.h"

#include "platform/engine/GameObject.h"  // brings Transform whole

namespace platform {

void TransformChain::Link::Read(const Transform* t) {
    transform = t;
    parent = t->parent();
    position = t->localPosition();
    euler = t->localEulerAngles();
    scale = t->localScale();
}

bool TransformChain::Link::Differs() const {
    return transform->parent() != parent || !(transform->localPosition() == position) ||
           !(transform->localEulerAngles() == euler) || !(transform->localScale() == scale);
}

void TransformChain::Capture(const Transform* from, const Transform* stop) {
    Clear();
    if (!from || from == stop)
        return;
    first_.Read(from);
    for (const Transform* t = from->parent(); t && t != stop; t = t->parent()) {
        rest_.emplace_back();
        rest_.back().Read(t);
    }
}

bool TransformChain::Changed() const {
    // In order: a link's recorded parent is only read once the link below
    // proved it is still that parent (and therefore still alive).
    if (!first_.transform)
        return false;
    if (first_.Differs())
        return true;
    for (const Link& l : rest_)
        if (l.Differs())
            return true;
    return false;
}

void TransformChain::RefreshFirst() {
    if (!first_.transform)
        return;
    first_.position = first_.transform->localPosition();
    first_.euler = first_.transform->localEulerAngles();
}

}  // namespace platform
