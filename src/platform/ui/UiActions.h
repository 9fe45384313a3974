#pragma once

#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Ref.h"

namespace platform {

class Component;

// A method a scene binds to a button: the target behaviour and the name of a
// method registered with CF_UI_ACTION.
struct PersistentCall {
    Ref<Behaviour> target;
    std::string method;
    void Fields(FieldVisitor& f) {
        f.Field("target", target);
        f.Field("method", method);
    }
};

// The methods scenes may bind to interface events, by name. A method
// registered for a base class also serves its subclasses.
class UiActions {
public:
    // Calls `target` and answers true when it is of the registering type.
    using Call = std::function<bool(Component* target)>;
    static void Register(const std::string& method, Call call);
    // Runs the named method on the target; false (and an error logged) when
    // the target is gone or has no such method.
    static bool Invoke(Component* target, const std::string& method);
};

template <class T>
struct UiActionRegistration {
    UiActionRegistration(const char* method, void (T::*fn)()) {
        UiActions::Register(method, [fn](Component* c) {
            T* t = dynamic_cast<T*>(c);
            if (!t)
                return false;
            (t->*fn)();
            return true;
        });
    }
};

// Makes `Type::Method()` callable from scene bindings; put it in Type's .cpp.
#define CF_UI_ACTION_CAT2(a, b) a##b
#define CF_UI_ACTION_CAT(a, b) CF_UI_ACTION_CAT2(a, b)
#define CF_UI_ACTION(Type, Method)                                                                 \
    static ::platform::UiActionRegistration<Type> CF_UI_ACTION_CAT(cfUiAction_, __COUNTER__)(#Method, \
                                                                                          &Type::Method)

}  // namespace platform
