/*
 * Answers a component's questions about its object and switches it on and off with the matching
 * hooks. Without an object the lookups give null, false or an empty tag.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace platform {

Component::Component() = default;
Component::~Component() = default;

Component* Component::FindOnObject(bool (*matches)(Component*)) const {
    if (!gameObject_) return nullptr;
    // A destroyed component stays in this list until the engine releases it, hence the IsAlive
    // test.
    for (auto& c : gameObject_->components())
        if (c->IsAlive() && matches(c.get())) return c.get();
    return nullptr;
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::tag() const {
    // Static so that the returned reference outlives the call.
    static const std::string none;
    return gameObject_ ? gameObject_->tag : none;
}

bool Component::CompareTag(const std::string& t) const { return gameObject_ && gameObject_->tag == t; }

bool Component::isActiveAndEnabled() const {
    return enabled_ && awoken_ && IsAlive() && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    Engine::StructureChanged();
    // The new value is kept even when no hook can run yet; the engine reads it when the object is
    // activated.
    if (!IsAlive() || !gameObject_ || !awoken_ || !gameObject_->activeInHierarchy()) return;
    if (value && !onEnableCalled_) {
        // Set before the hook so that disabling from inside OnEnable still gets its OnDisable.
        onEnableCalled_ = true;
        OnEnable();
        if (!started_) Engine::Current()->QueueStart(this);
    } else if (!value && onEnableCalled_) {
        onEnableCalled_ = false;
        OnDisable();
    }
}

}  // namespace platform
