#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/ComponentCast.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace platform {

class GameObject;
class Transform;
class FieldVisitor;
class Collider2D;
struct Collision2D;

// Base of every component. Lifecycle hooks are called by the engine in the
// order: Awake, OnEnable, Start (before the first Update), then per frame
// FixedUpdate (per physics step), Update, LateUpdate; OnDisable and OnDestroy at
// the end. Hooks run only while the component is enabled and its object is
// active in the hierarchy.
class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled, awake and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // The component's type name as written in scene files.
    virtual const char* TypeName() const = 0;
    // Declares the fields a scene file may set (one place per component).
    virtual void Fields(FieldVisitor&) {}

    // The first live component of type T on this component's object.
    template <class T>
    T* GetComponent() const {
        Component* c = FindOnObject([](Component* x) { return ComponentCast<T>(x) != nullptr; });
        return c ? ComponentCast<T>(c) : nullptr;
    }

    // Lifecycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics messages, delivered after the physics step.
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}

    // Application messages (window focus lost/regained, quit).
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

    // Whether the per-frame hooks are worth calling (saves the loops work). The
    // answer must not change over the component's life: the engine caches it.
    virtual bool WantsUpdate() const { return true; }
    // Which of FixedUpdate, Update and LateUpdate the type overrides (bits of
    // kFixedUpdatePhase...): the engine lists a component only for those.
    // CF_COMPONENT answers it from the type; a class without it is called in
    // every phase. A component class derived from another carries its own
    // CF_COMPONENT (its scene name needs it too).
    static constexpr int kFixedUpdatePhase = 1, kUpdatePhase = 2, kLateUpdatePhase = 4;
    virtual int UpdatePhases() const { return kFixedUpdatePhase | kUpdatePhase | kLateUpdatePhase; }
    template <class Fixed, class Update, class Late>
    static constexpr int PhasesDeclared() {
        return (std::is_same_v<Fixed, void (Component::*)()> ? 0 : kFixedUpdatePhase) |
               (std::is_same_v<Update, void (Component::*)()> ? 0 : kUpdatePhase) |
               (std::is_same_v<Late, void (Component::*)()> ? 0 : kLateUpdatePhase);
    }

    // Engine bookkeeping.
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    bool onEnableCalled() const { return onEnableCalled_; }

protected:
    Component* FindOnObject(bool (*matches)(Component*)) const;
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;
    bool destroyCalled_ = false;
    uint64_t sequence_ = 0;  // attach order, for enumeration order

private:
    friend int ComponentCastIndex(const Component*, const std::type_info*);
    mutable const std::type_info* castType_ = nullptr;
    mutable int castIndex_ = 0;
};

inline int ComponentCastIndex(const Component* c, const std::type_info* type) {
    if (c->castType_ != type) {
        c->castIndex_ = ComponentTypeIndex(*type);
        c->castType_ = type;
    }
    return c->castIndex_;
}

// Declares a component type's scene name; put it in the class body.
#define CF_COMPONENT(Type)                                                                      \
public:                                                                                         \
    static constexpr const char* kTypeName = #Type;                                             \
    const char* TypeName() const override { return #Type; }                                     \
    int UpdatePhases() const override {                                                         \
        return ::platform::Component::PhasesDeclared<decltype(&Type::FixedUpdate), decltype(&Type::Update), \
                                                     decltype(&Type::LateUpdate)>();            \
    }                                                                                           \
                                                                                                \
private:

}  // namespace platform

