/*
 * Words a number field's limits and finds the target a reference field takes from a game object,
 * as MakeRefSlot's pick.
 */
#include "platform/engine/FieldVisitor.h"

#include "platform/engine/GameObject.h"

#include <sstream>

namespace platform {

std::string FieldRange::Describe() const {
    // Size() gives "above 0 up to 1000", Length() "from 0 to 1000".
    std::ostringstream out;
    out << (minExclusive ? "above " : "from ") << min << (minExclusive ? " up to " : " to ") << max;
    return out.str();
}

}  // namespace platform

namespace platform::detail {

Object* PickComponent(GameObject* go, const std::function<bool(Object*)>& accepts) {
    if (!go) return nullptr;
    // The first live match in list order wins, so later components of the wanted type are never
    // picked.
    for (auto& c : go->components())
        if (c->IsAlive() && accepts(c.get())) return c.get();
    return nullptr;
}

Object* PickGameObject(GameObject* go) { return go; }

Object* PickTransform(GameObject* go) { return go ? go->transform() : nullptr; }

}  // namespace platform::detail
