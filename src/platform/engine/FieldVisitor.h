#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

namespace platform {

class GameObject;
class Component;

// A reference field seen from outside: how to read it, set it and find its
// target on a game object.
struct RefSlot {
    std::function<Object*()> get;
    std::function<void(Object*)> set;
    // The target of the wanted type on a game object (or none).
    std::function<Object*(GameObject*)> pick;
    // Whether an object is of the wanted type.
    std::function<bool(Object*)> accepts;
    std::string typeName;
};

// A list field seen from outside.
struct ListSlot {
    std::function<size_t()> size;
    std::function<void(size_t)> resize;
    // Visits element i as the unnamed field "" of the visitor.
    std::function<void(size_t, class FieldVisitor&)> element;
};

namespace detail {
Object* PickComponent(GameObject* go, const std::function<bool(Object*)>& accepts);
Object* PickGameObject(GameObject* go);
Object* PickTransform(GameObject* go);
}  // namespace detail

// What a text field names, so that content tools (the scene checker) can see
// whether the thing exists without knowing the component.
enum class NameKind { None, Rig, Clip, AnimationEvent, Sound, LanguageKey, LanguageTable, Prefab, Scene };

// The allowed values of a number field; applies to every component of a vector
// and to every element of a list.
struct FieldRange {
    float min;
    float max;
    bool minExclusive = false;

    bool Contains(float v) const { return (minExclusive ? v > min : v >= min) && v <= max; }
    std::string Describe() const;

    // Physical quantities in engine units. Far beyond anything a hole needs and
    // well inside what the physics library survives.
    static constexpr FieldRange Size() { return {0.0f, 1000.0f, true}; }
    static constexpr FieldRange Length() { return {0.0f, 1000.0f}; }
    static constexpr FieldRange Coordinate() { return {-100000.0f, 100000.0f}; }
    static constexpr FieldRange Mass() { return {0.0f, 1000000.0f, true}; }
    static constexpr FieldRange Force() { return {-1000000.0f, 1000000.0f}; }
    static constexpr FieldRange Coefficient() { return {0.0f, 1000.0f}; }
    static constexpr FieldRange Factor() { return {-1000.0f, 1000.0f}; }
};

// What a field declares beyond its value.
struct FieldInfo {
    NameKind kind = NameKind::None;
    // Clips and events: the field that tells which rig — a rig name, or a
    // reference to the component playing one. Empty: the rig played on the
    // component's object or below it.
    std::string_view rigFrom;
    const FieldRange* range = nullptr;
};

template <class T>
concept HasFields = requires(T t, FieldVisitor& f) { t.Fields(f); };

// Walks the scene fields of a component (or of a plain record inside one). The
// scene loader reads values through it, Instantiate copies through it; each
// component lists its fields once, in Fields().
//
//   void Fields(FieldVisitor& f) override {
//       f.Field("FORCE_MULTIPLAYER", FORCE_MULTIPLAYER);
//       f.Field("rb2d", rb2d);              // Ref<Rigidbody2D>
//       f.Field("sandSurfaces", sandSurfaces);  // std::vector<Ref<Collider2D>>
//   }
//
// Enumerations need a names function found by argument-dependent lookup:
//   std::span<const char* const> EnumNames(MyEnum);   // index = value
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Value(std::string_view name, bool& v) = 0;
    virtual void Value(std::string_view name, int& v) = 0;
    virtual void Value(std::string_view name, float& v) = 0;
    virtual void Value(std::string_view name, std::string& v) = 0;
    virtual void Value(std::string_view name, Vector2& v) = 0;
    virtual void Value(std::string_view name, Vector3& v) = 0;
    virtual void Value(std::string_view name, Color& v) = 0;
    virtual void Value(std::string_view name, AnimationCurve& v) = 0;
    virtual void Enum(std::string_view name, int& v, std::span<const char* const> names) = 0;
    virtual void Reference(std::string_view name, const RefSlot& slot) = 0;
    virtual void List(std::string_view name, const ListSlot& slot) = 0;
    virtual void Struct(std::string_view name, const std::function<void(FieldVisitor&)>& fields) = 0;

    // Called just before the field `name` is visited, for fields that name
    // something or have limits. Readers check limits; the checker collects names.
    virtual void Declare(std::string_view name, const FieldInfo& info) {
        (void)name;
        (void)info;
    }
    // A name the component's code relies on without a field for it (an event
    // text its rig must carry).
    virtual void Mention(NameKind kind, std::string_view value, std::string_view rigFrom = {}) {
        (void)kind;
        (void)value;
        (void)rigFrom;
    }
    // An event text that must be in the very clip the field `clipField` names
    // (the bite the cow waits for in her eating clip).
    virtual void MentionInClip(std::string_view event, std::string_view clipField, std::string_view rigFrom = {}) {
        (void)clipField;
        Mention(NameKind::AnimationEvent, event, rigFrom);
    }

    // A text field that names a rig, clip, sound, language key, prefab or scene.
    void Field(std::string_view name, std::string& v, NameKind kind, std::string_view rigFrom = {}) {
        Declare(name, FieldInfo{kind, rigFrom, nullptr});
        Value(name, v);
    }
    // A number, vector or list of them with limits.
    template <class T>
    void Field(std::string_view name, T& v, const FieldRange& range) {
        Declare(name, FieldInfo{NameKind::None, {}, &range});
        Field(name, v);
    }

    void Field(std::string_view name, bool& v) { Value(name, v); }
    void Field(std::string_view name, int& v) { Value(name, v); }
    void Field(std::string_view name, float& v) { Value(name, v); }
    void Field(std::string_view name, std::string& v) { Value(name, v); }
    void Field(std::string_view name, Vector2& v) { Value(name, v); }
    void Field(std::string_view name, Vector3& v) { Value(name, v); }
    void Field(std::string_view name, Color& v) { Value(name, v); }
    void Field(std::string_view name, AnimationCurve& v) { Value(name, v); }

    template <class E>
        requires std::is_enum_v<E>
    void Field(std::string_view name, E& e) {
        int i = static_cast<int>(e);
        Enum(name, i, EnumNames(E{}));
        e = static_cast<E>(i);
    }

    template <class T>
    void Field(std::string_view name, Ref<T>& r) {
        Reference(name, MakeRefSlot(r));
    }

    template <class T>
        requires HasFields<T>
    void Field(std::string_view name, T& record) {
        Struct(name, [&record](FieldVisitor& v) { record.Fields(v); });
    }

    template <class T>
    void Field(std::string_view name, std::vector<T>& list) {
        ListSlot slot;
        slot.size = [&list] { return list.size(); };
        slot.resize = [&list](size_t n) { list.resize(n); };
        slot.element = [&list](size_t i, FieldVisitor& v) { v.Field({}, list[i]); };
        List(name, slot);
    }

    template <class T>
    static RefSlot MakeRefSlot(Ref<T>& r) {
        RefSlot s;
        s.get = [&r]() -> Object* { return r.get(); };
        s.set = [&r](Object* o) { r.Reset(dynamic_cast<T*>(o)); };
        s.accepts = [](Object* o) { return dynamic_cast<T*>(o) != nullptr; };
        if constexpr (std::is_same_v<T, GameObject>) {
            s.pick = [](GameObject* go) { return detail::PickGameObject(go); };
        } else if constexpr (std::is_same_v<T, class Transform>) {
            s.pick = [](GameObject* go) { return detail::PickTransform(go); };
        } else {
            s.pick = [accepts = s.accepts](GameObject* go) { return detail::PickComponent(go, accepts); };
        }
        s.typeName = typeid(T).name();
        return s;
    }
};

}  // namespace platform
