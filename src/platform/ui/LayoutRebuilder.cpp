#include "platform/ui/LayoutRebuilder.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/VerticalLayoutGroup.h"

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

// ---- what a layout reads ----
//
// A rebuild reads, below its root: which objects are alive, active and have a
// rectangle, in which order under which parent; each one's rectangle and
// Transform (a rectangle brings its Transform's position back in); which
// components each has and whether they are on; the settings of the groups,
// fitters and layout elements and what the elements measure (texts their
// text and style, images their sprite's size); and for the root, the screen
// and the canvas's scale. It writes only rectangles and Transforms of the same
// objects. So the rebuild is a function of these bytes: when they are what a
// rebuild that changed none of them left, another rebuild would change
// nothing either.

struct Bytes {
    std::string& out;
    template <class T>
    void Add(const T& v) {
        out.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    void Add(Vector2 v) {
        Add(v.x);
        Add(v.y);
    }
    void Add(Vector3 v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    void Add(const std::string& s) {
        Add(s.size());
        out.append(s);
    }
    void Add(const RectOffset& p) {
        Add(p.left);
        Add(p.right);
        Add(p.top);
        Add(p.bottom);
    }
};

void AddGroup(Bytes& b, const LayoutGroup& g) {
    b.Add(g.padding);
    b.Add(g.childAlignment);
}

void AddLine(Bytes& b, const HorizontalOrVerticalLayoutGroup& g) {
    AddGroup(b, g);
    b.Add(g.spacing);
    b.Add(g.childForceExpandWidth);
    b.Add(g.childForceExpandHeight);
    b.Add(g.childControlWidth);
    b.Add(g.childControlHeight);
}

// The settings of a component the layout asks; false for a layout element or
// controller of a kind not known here (its inputs cannot be told).
bool AddSettings(Bytes& b, Component* c) {
    const std::type_info& type = typeid(*c);
    if (type == typeid(Text)) {
        const auto* t = static_cast<const Text*>(c);
        b.Add(t->text);
        b.Add(t->font);
        b.Add(t->fontSize);
        b.Add(t->fontStyle);
        b.Add(t->lineSpacing);
        b.Add(t->alignment);
        b.Add(t->supportRichText);
        b.Add(t->horizontalOverflow);
        b.Add(t->verticalOverflow);
        return true;
    }
    if (type == typeid(UIImage)) {
        b.Add(static_cast<const UIImage*>(c)->sprite.size());
        return true;
    }
    if (type == typeid(LayoutElement)) {
        const auto* e = static_cast<const LayoutElement*>(c);
        b.Add(e->ignoreLayout);
        b.Add(e->minWidthValue);
        b.Add(e->minHeightValue);
        b.Add(e->preferredWidthValue);
        b.Add(e->preferredHeightValue);
        b.Add(e->flexibleWidthValue);
        b.Add(e->flexibleHeightValue);
        b.Add(e->priority);
        return true;
    }
    if (type == typeid(ContentSizeFitter)) {
        const auto* f = static_cast<const ContentSizeFitter*>(c);
        b.Add(f->horizontalFit);
        b.Add(f->verticalFit);
        return true;
    }
    if (type == typeid(HorizontalLayoutGroup) || type == typeid(VerticalLayoutGroup)) {
        AddLine(b, *static_cast<const HorizontalOrVerticalLayoutGroup*>(c));
        return true;
    }
    if (type == typeid(GridLayoutGroup)) {
        const auto* g = static_cast<const GridLayoutGroup*>(c);
        AddGroup(b, *g);
        b.Add(g->cellSize);
        b.Add(g->spacing);
        b.Add(g->startCorner);
        b.Add(g->startAxis);
        b.Add(g->constraint);
        b.Add(g->constraintCount);
        return true;
    }
    // Anything else takes part only if it measures or places.
    return !ComponentCast<ILayoutElement>(c) && !ComponentCast<ILayoutController>(c);
}

bool AddObject(Bytes& b, GameObject* go) {
    if (!go->IsAlive() || !go->activeSelf() || !go->GetComponent<RectTransform>())
        return true;
    b.Add(go);
    const Transform* t = go->transform();
    b.Add(t->localPosition());
    b.Add(t->localEulerAngles());
    b.Add(t->localScale());
    for (const auto& c : go->components()) {
        if (!c->IsAlive())
            continue;
        b.Add(c.get());
        b.Add(&typeid(*c));
        b.Add(c->isActiveAndEnabled());
        if (const auto* rt = ComponentCast<RectTransform>(c.get())) {
            rt->AddLayoutState(b.out);
        } else if (!AddSettings(b, c.get())) {
            return false;
        }
    }
    for (Transform* child : t->children())
        if (!AddObject(b, child->gameObject()))
            return false;
    // Where the object's children end.
    b.Add(static_cast<const void*>(nullptr));
    return true;
}

// Everything a rebuild of `canvas` reads, or false when that cannot be told.
bool Capture(Canvas* canvas, std::string& out) {
    out.clear();
    Bytes b{out};
    b.Add(Screen::width());
    b.Add(Screen::height());
    b.Add(canvas->scaleFactor());
    b.Add(canvas->referenceSize());
    return AddObject(b, canvas->gameObject());
}

std::vector<Ref<Component>>& Controllers() {
    static std::vector<Ref<Component>> enabled;
    return enabled;
}

// What a canvas's last rebuild left.
struct Settled {
    Ref<Canvas> canvas;
    std::string inputs;
    // The rebuild changed nothing it reads, so one on the same inputs would
    // change nothing either.
    bool still = false;
    // It moved the interface's change counter (setting a rectangle counts
    // even when the value stays), as the next one would.
    bool counted = false;
};

std::vector<Settled>& Canvases() {
    static std::vector<Settled> canvases;
    return canvases;
}

uint64_t rebuilds = 0;

Settled& SettledFor(Canvas* c) {
    auto& all = Canvases();
    std::erase_if(all, [](const Settled& s) { return !s.canvas; });
    for (Settled& s : all)
        if (s.canvas.get() == c)
            return s;
    all.push_back({Ref<Canvas>(c), {}, false, false});
    return all.back();
}

void BringUpToDate(Canvas* c) {
    thread_local std::string now;
    Settled& last = SettledFor(c);
    const bool known = Capture(c, now);
    if (known && last.still && now == last.inputs) {
        if (last.counted)
            Transform::InterfaceChanged();
        return;
    }
    const uint64_t before = Transform::InterfaceMutationCount();
    LayoutRebuilder::ForceRebuildLayoutImmediate(c->rectTransform());
    ++rebuilds;
    last.counted = Transform::InterfaceMutationCount() != before;
    if (!known) {
        last.still = false;
        return;
    }
    thread_local std::string after;
    last.still = Capture(c, after) && after == now;
    last.inputs.swap(after);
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

void LayoutRebuilder::ControllerEnabled(Component* controller) {
    Controllers().push_back(Ref<Component>(controller));
}

void LayoutRebuilder::ControllerDisabled(Component* controller) {
    std::erase_if(Controllers(), [controller](const Ref<Component>& c) { return !c || c.get() == controller; });
}

uint64_t LayoutRebuilder::rebuildCount() {
    return rebuilds;
}

void LayoutRebuilder::RebuildAll() {
    // Only groups and fitters place anything; a canvas without one has
    // nothing to lay out (the elements' own inputs are read on demand). The
    // enabled ones keep a list of themselves, so a frame without any asks
    // nothing more. A disabled one on an active object places nothing either.
    if (!Engine::Current())
        return;
    auto& controllers = Controllers();
    std::erase_if(controllers, [](const Ref<Component>& c) { return !c; });
    if (controllers.empty())
        return;
    thread_local std::vector<Canvas*> canvases;
    canvases.clear();
    Canvas::ActiveRootCanvases(canvases);
    for (Canvas* c : canvases) {
        const Transform* root = c->transform();
        bool placesSomething = std::any_of(controllers.begin(), controllers.end(), [root](const Ref<Component>& l) {
            return l && l->transform()->IsChildOf(root);
        });
        if (placesSomething)
            BringUpToDate(c);
    }
}

}  // namespace platform
