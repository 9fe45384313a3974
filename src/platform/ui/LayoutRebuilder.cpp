#include "platform/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

void Collect(GameObject* go, std::vector<GameObject*>& out) {
    if (!go->IsAlive() || !go->activeSelf() || !go->GetComponent<RectTransform>())
        return;
    out.push_back(go);
    for (Transform* c : go->transform()->children()) Collect(c->gameObject(), out);
}

template <class T, class F>
void ForEach(GameObject* go, F f) {
    for (const auto& c : go->components()) {
        if (!c->IsAlive() || !c->isActiveAndEnabled())
            continue;
        if (auto* t = dynamic_cast<T*>(c.get()))
            f(*t, c.get());
    }
}

// Fitters size their own rectangle before groups place the children in it.
void Control(GameObject* go, bool horizontal) {
    auto run = [horizontal](ILayoutController& l) {
        if (horizontal) {
            l.SetLayoutHorizontal();
        } else {
            l.SetLayoutVertical();
        }
    };
    ForEach<ILayoutController>(go, [&](ILayoutController& l, Component* c) {
        if (dynamic_cast<ContentSizeFitter*>(c))
            run(l);
    });
    ForEach<ILayoutController>(go, [&](ILayoutController& l, Component* c) {
        if (!dynamic_cast<ContentSizeFitter*>(c))
            run(l);
    });
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root || !root->IsAlive() || !root->gameObject()->activeInHierarchy())
        return;
    std::vector<GameObject*> nodes;
    Collect(root->gameObject(), nodes);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        ForEach<ILayoutElement>(*it,
                                [](ILayoutElement& e, Component*) { e.CalculateLayoutInputHorizontal(); });
    for (GameObject* go : nodes) Control(go, true);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        ForEach<ILayoutElement>(*it, [](ILayoutElement& e, Component*) { e.CalculateLayoutInputVertical(); });
    for (GameObject* go : nodes) Control(go, false);
}

void LayoutRebuilder::RebuildAll() {
    // Only groups and fitters place anything; a canvas without one has
    // nothing to lay out (the elements' own inputs are read on demand).
    Engine* engine = Engine::Current();
    if (!engine)
        return;
    std::vector<ILayoutController*> controllers = engine->FindObjectsOfType<ILayoutController>();
    if (controllers.empty())
        return;
    for (Canvas* c : Canvas::ActiveRootCanvases()) {
        const Transform* root = c->transform();
        bool placesSomething = std::any_of(controllers.begin(), controllers.end(), [root](ILayoutController* l) {
            auto* component = dynamic_cast<Component*>(l);
            return component && component->transform()->IsChildOf(root);
        });
        if (placesSomething)
            ForceRebuildLayoutImmediate(c->rectTransform());
    }
}

}  // namespace platform
