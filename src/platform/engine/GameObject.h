#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentCast.h"
#include "platform/engine/Transform.h"

namespace platform {

// An object of a scene (or of the persistent set): a name, a tag, an active
// flag, a Transform and components. Create with GameObject::Create or through
// a scene file; destroy with Engine::Destroy.
class GameObject : public Object {
public:
    // Makes an empty object in the current scene.
    static GameObject* Create(const std::string& name = "GameObject");
    ~GameObject() override;

    std::string tag = "Untagged";
    bool CompareTag(const std::string& t) const { return tag == t; }

    Transform* transform() const { return transform_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);
    bool persistent() const;
    // While its destruction runs its components' hooks (they may skip work
    // for an object that is going away whole).
    bool beingDestroyed() const { return beingDestroyed_; }

    // Adds a component; on an active object its Awake and OnEnable run at once.
    template <class T>
    T* AddComponent() {
        auto c = std::make_unique<T>();
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> c) { return Attach(std::move(c)); }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && c->IsAlive()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && c->IsAlive()) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transform_->children())
            if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (Transform* t = transform_; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Engine side.
    void HierarchyActivationChanged(bool wasActiveInHierarchy);
    // Whether any component has per-frame hooks (cached; types decide it once).
    bool HasUpdatableComponents() const;

private:
    friend class Engine;
    GameObject();
    Component* Attach(std::unique_ptr<Component> c);
    void ApplyActivation(bool active);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* c : transform_->children()) c->gameObject()->CollectInChildren(out, includeInactive);
    }

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    bool activeSelf_ = true;
    bool persistent_ = false;
    bool destroyPending_ = false;
    bool beingDestroyed_ = false;
    bool inWorld_ = false;   // in the engine's object list
    uint64_t sequence_ = 0;  // place in the engine's object list, for enumeration order
    mutable int8_t updatable_ = -1;  // -1: not known yet
};

}  // namespace platform
