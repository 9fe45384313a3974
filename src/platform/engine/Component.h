#pragma once

#include <string>
#include <vector>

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
        Component* c = FindOnObject([](Component* x) { return dynamic_cast<T*>(x) != nullptr; });
        return c ? dynamic_cast<T*>(c) : nullptr;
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
};

// Declares a component type's scene name; put it in the class body.
#define CF_COMPONENT(Type)                                  \
public:                                                     \
    static constexpr const char* kTypeName = #Type;         \
    const char* TypeName() const override { return #Type; } \
                                                            \
private:

}  // namespace platform

