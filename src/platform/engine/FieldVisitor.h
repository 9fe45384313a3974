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
