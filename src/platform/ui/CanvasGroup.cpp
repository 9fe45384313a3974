/*
 * Works out the opacity and touch flags that hold at an object by climbing its parents. The three
 * query methods share WalkGroups and differ only in what they gather and when they stop.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"

namespace platform {

CF_REGISTER_COMPONENT(CanvasGroup);

void CanvasGroup::Fields(FieldVisitor& f) {
    f.Field("alpha", alpha);
    f.Field("interactable", interactable);
    f.Field("blocksRaycasts", blocksRaycasts);
    f.Field("ignoreParentGroups", ignoreParentGroups);
}

namespace {

// Visits the enabled groups from `go` upwards until one ignores its parents;
// stops early when `visit` answers false.
template <class F>
void WalkGroups(const GameObject* go, F visit) {
    // A null object visits nothing, so the queries return their neutral values, 1 or true.
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled())
                continue;
            // The group that ignores its parents is itself counted before the walk ends. Alphas
            // 0.5 and 0.5 below an ignored 0.2 give 0.25.
            if (!visit(*g) || g->ignoreParentGroups)
                return;
        }
    }
}

}  // namespace

float CanvasGroup::AlphaAt(const GameObject* go) {
    float a = 1.0f;
    WalkGroups(go, [&a](const CanvasGroup& g) {
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject* go) {
    bool ok = true;
    WalkGroups(go, [&ok](const CanvasGroup& g) {
        ok = ok && g.interactable;
        return ok;
    });
    return ok;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* go) {
    bool ok = true;
    WalkGroups(go, [&ok](const CanvasGroup& g) {
        ok = ok && g.blocksRaycasts;
        return ok;
    });
    return ok;
}

}  // namespace platform
