#pragma once

#include <cstddef>
#include <typeinfo>
#include <vector>

namespace platform {

class Component;

// dynamic_cast<T*> of a component, answered from a small table: for a given
// concrete type the cast either fails or moves the pointer by the same
// amount, so it is worked out once per concrete type (and per thread) and
// then read back. Lookups by type run every frame (interface walks, game
// code's GetComponent), where the library's cast was most of their cost.
template <class T, class C>
T* ComponentCast(C* c) {
    if (!c)
        return nullptr;
    struct Known {
        const std::type_info* type;
        std::ptrdiff_t shift;
        bool fits;
    };
    thread_local std::vector<Known> table;
    const std::type_info* type = &typeid(*c);
    char* base = reinterpret_cast<char*>(const_cast<Component*>(static_cast<const Component*>(c)));
    for (const Known& k : table)
        if (k.type == type)
            return k.fits ? reinterpret_cast<T*>(base + k.shift) : nullptr;
    T* cast = dynamic_cast<T*>(c);
    table.push_back({type, cast ? reinterpret_cast<char*>(cast) - base : 0, cast != nullptr});
    return cast;
}

}  // namespace platform
