/*
 * Lets a component type add itself to a name-to-factory table during static initialisation, so
 * that objects can later be built from a name alone.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/Component.h"

namespace platform {

// Component types by their scene-file name. Register each type once, in its .cpp:
//   CF_REGISTER_COMPONENT(TheBall);
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    static void Register(const std::string& name, Factory factory);
    static std::unique_ptr<Component> Create(const std::string& name);
    static bool Has(const std::string& name);

private:
    static std::map<std::string, Factory>& Table();
};

template <class T>
struct ComponentRegistration {
    // T needs a kTypeName, which CF_COMPONENT supplies, and a default constructor.
    ComponentRegistration() {
        ComponentRegistry::Register(T::kTypeName, [] { return std::make_unique<T>(); });
    }
};

// The extra level makes __COUNTER__ expand to its number before ## pastes it, giving each
// registration variable its own name.
#define CF_REGISTER_COMPONENT_CAT2(a, b) a##b
#define CF_REGISTER_COMPONENT_CAT(a, b) CF_REGISTER_COMPONENT_CAT2(a, b)
#define CF_REGISTER_COMPONENT(Type) \
    static ::platform::ComponentRegistration<Type> CF_REGISTER_COMPONENT_CAT(cfRegistration_, __COUNTER__)

}  // namespace platform
