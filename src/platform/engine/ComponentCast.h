#pragma once

#include <cstddef>
#include <typeinfo>
#include <vector>

namespace platform {

class Component;

// A dense number for a concrete component type, the same on every thread.
int ComponentTypeIndex(const std::type_info& type);
// The component's number for its concrete type `type` (typeid of it), kept on
// the component and worked out again only when its dynamic type differs (as it
// does while a constructor or destructor of a base runs). Defined in Component.h.
inline int ComponentCastIndex(const Component* c, const std::type_info* type);

// dynamic_cast<T*> of a component, answered from a small table: for a given
// concrete type the cast either fails or moves the pointer by the same
// amount, so it is worked out once per concrete type (and per thread) and
// then read back by the type's number. Lookups by type run every frame
// (interface walks, the physics sync, game code's GetComponent), where the
// library's cast, and later a search of the known types, was most of their cost.
template <class T, class C>
T* ComponentCast(C* c) {
    if (!c)
        return nullptr;
    struct Known {
        std::ptrdiff_t shift = 0;
        signed char fits = -1;  // -1 not worked out yet
    };
    thread_local std::vector<Known> table;
    const Component* component = c;
    const size_t index = static_cast<size_t>(ComponentCastIndex(component, &typeid(*c)));
    char* base = reinterpret_cast<char*>(const_cast<Component*>(component));
    if (index < table.size() && table[index].fits >= 0)
        return table[index].fits ? reinterpret_cast<T*>(base + table[index].shift) : nullptr;
    T* cast = dynamic_cast<T*>(c);
    if (table.size() <= index)
        table.resize(index + 1);
    table[index] = {cast ? reinterpret_cast<char*>(cast) - base : 0, static_cast<signed char>(cast ? 1 : 0)};
    return cast;
}

}  // namespace platform
