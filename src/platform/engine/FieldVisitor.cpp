#include "platform/engine/FieldVisitor.h"

#include "platform/engine/GameObject.h"

namespace platform::detail {

Object* PickComponent(GameObject* go, const std::function<bool(Object*)>& accepts) {
    if (!go) return nullptr;
    for (auto& c : go->components())
        if (c->IsAlive() && accepts(c.get())) return c.get();
    return nullptr;
}

Object* PickGameObject(GameObject* go) { return go; }

Object* PickTransform(GameObject* go) { return go ? go->transform() : nullptr; }

}  // namespace platform::detail
