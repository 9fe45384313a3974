#pragma once

#include "platform/engine/Component.h"

namespace platform {

class GameObject;

// Opacity and touch rules for an element and everything below it. Nested
// groups multiply their alpha and combine their flags, up to a group that
// ignores its parents. A disabled group has no effect.
class CanvasGroup : public Component {
    CF_COMPONENT(CanvasGroup)
public:
    float alpha = 1.0f;
    // Buttons and sliders below can be used.
    bool interactable = true;
    // Elements below catch touches (an invisible blocking group still consumes them).
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void Fields(FieldVisitor& f) override;
    bool WantsUpdate() const override { return false; }

    // Combined over the groups on `go` and above it.
    static float AlphaAt(const GameObject* go);
    static bool InteractableAt(const GameObject* go);
    static bool BlocksRaycastsAt(const GameObject* go);
};

}  // namespace platform
