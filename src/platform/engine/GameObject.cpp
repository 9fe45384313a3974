/*
 * Builds a game object around its Transform, attaches further components and carries changes of
 * the active flag down the hierarchy. SetActive compares the state in the hierarchy before and
 * after the change, and a real difference goes to ApplyActivation, which tells the engine about
 * this object first and then descends into its active children. The component list owns the
 * components, while transform_ is a plain pointer into it.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Engine.h"

namespace platform {

namespace {
uint64_t nextComponentSequence = 1;
}

GameObject::GameObject() {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->gameObject_ = this;
    t->sequence_ = nextComponentSequence++;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name) { return Engine::Current()->CreateObject(name); }

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

bool GameObject::persistent() const {
    const Transform* t = transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject()->persistent_;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    Engine::StructureChanged();
    // Read before the flag changes: under an inactive parent both readings are false, so no
    // component is notified.
    bool was = activeInHierarchy();
    activeSelf_ = value;
    HierarchyActivationChanged(was);
}

void GameObject::HierarchyActivationChanged(bool wasActive) {
    bool now = activeInHierarchy();
    if (now == wasActive) return;
    ApplyActivation(now);
}

void GameObject::ApplyActivation(bool active) {
    Engine* engine = Engine::Current();
    // An activation hook that ran higher up may have destroyed this object before the recursion
    // reached it.
    if (!IsAlive()) return;
    if (active) {
        engine->ActivateComponents(this);
    } else {
        engine->DeactivateComponents(this);
    }
    // Children copy so that hooks re-parenting things cannot break the walk.
    std::vector<Transform*> children = transform_->children();
    for (Transform* c : children)
        if (c->gameObject()->activeSelf_) c->gameObject()->ApplyActivation(active);
}

bool GameObject::HasUpdatableComponents() const {
    if (updatable_ < 0) {
        updatable_ = 0;
        // Starts at 1 because the constructor put the Transform at index 0. Attach resets the
        // cached answer to -1.
        for (size_t i = 1; i < components_.size(); ++i)
            if (components_[i]->WantsUpdate()) updatable_ = 1;
    }
    return updatable_ == 1;
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
    updatable_ = -1;
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->sequence_ = nextComponentSequence++;
    Engine::StructureChanged();
    components_.push_back(std::move(c));
    if (inWorld_) Engine::Current()->ComponentListed(raw);
    Engine::Current()->ComponentAdded(raw);
    return raw;
}

}  // namespace platform
