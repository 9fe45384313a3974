#include "platform/ui/CanvasWalker.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"

namespace platform {

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    Vector2 lo{std::max(a.xMin(), b.xMin()), std::max(a.yMin(), b.yMin())};
    Vector2 hi{std::min(a.xMax(), b.xMax()), std::min(a.yMax(), b.yMax())};
    if (hi.x < lo.x)
        hi.x = lo.x;
    if (hi.y < lo.y)
        hi.y = lo.y;
    return Rect::MinMax(lo, hi);
}

// What a component is to the walk, worked out once per concrete type: one
// look-up per component instead of a cast per kind.
struct Kind {
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    RectMask2D* mask = nullptr;
    Graphic* graphic = nullptr;
};

class KindTable {
public:
    Kind Of(Component* c) {
        const std::type_info* type = &typeid(*c);
        size_t i = Slot(type);
        while (slots_[i].type && slots_[i].type != type) i = (i + 1) & (kSize - 1);
        if (!slots_[i].type) {
            if (count_ + 1 >= kSize / 2)
                return Cast(c);  // full: still right, only slower
            slots_[i] = Learn(c, type);
            ++count_;
        }
        const Entry& e = slots_[i];
        char* base = reinterpret_cast<char*>(c);
        Kind k;
        if (e.bits & kCanvas)
            k.canvas = reinterpret_cast<Canvas*>(base + e.canvas);
        if (e.bits & kGroup)
            k.group = reinterpret_cast<CanvasGroup*>(base + e.group);
        if (e.bits & kMask)
            k.mask = reinterpret_cast<RectMask2D*>(base + e.mask);
        if (e.bits & kGraphic)
            k.graphic = reinterpret_cast<Graphic*>(base + e.graphic);
        return k;
    }

private:
    static constexpr size_t kSize = 256;
    enum : uint8_t { kCanvas = 1, kGroup = 2, kMask = 4, kGraphic = 8 };
    struct Entry {
        const std::type_info* type = nullptr;
        uint8_t bits = 0;
        std::ptrdiff_t canvas = 0, group = 0, mask = 0, graphic = 0;
    };

    static size_t Slot(const std::type_info* type) {
        auto v = reinterpret_cast<uintptr_t>(type);
        return static_cast<size_t>((v >> 4) ^ (v >> 12)) & (kSize - 1);
    }
    static Kind Cast(Component* c) {
        return {dynamic_cast<Canvas*>(c), dynamic_cast<CanvasGroup*>(c), dynamic_cast<RectMask2D*>(c),
                dynamic_cast<Graphic*>(c)};
    }
    template <class T>
    static void Note(Component* c, T* t, uint8_t bit, Entry& e, std::ptrdiff_t& shift) {
        if (!t)
            return;
        e.bits |= bit;
        shift = reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c);
    }
    static Entry Learn(Component* c, const std::type_info* type) {
        Kind k = Cast(c);
        Entry e;
        e.type = type;
        Note(c, k.canvas, kCanvas, e, e.canvas);
        Note(c, k.group, kGroup, e, e.group);
        Note(c, k.mask, kMask, e, e.mask);
        Note(c, k.graphic, kGraphic, e, e.graphic);
        return e;
    }

    Entry slots_[kSize];
    size_t count_ = 0;
};

// Graphics and children waiting for their turn, shared by every walk as one
// stack: each object pushes its own above what its callers pushed, uses them
// by index (a nested push may move the storage) and pops them again, so a
// walk allocates nothing once the stacks have grown to the deepest interface.
struct Scratch {
    std::vector<Graphic*> graphics;
    std::vector<Transform*> children;
};

// One walk: what it needs at every object, looked up once.
struct Walker {
    KindTable& kinds;
    Scratch& s;
    const Canvas& root;
    const CanvasWalker::Visit& visit;

    void Object(GameObject* go, CanvasContext ctx);
};

void Walker::Object(GameObject* go, CanvasContext ctx) {
    // Whatever a canvas walks is interface: its moves count for the hover.
    go->transform()->MarkInInterface();
    if (!go->IsAlive() || !go->activeSelf())
        return;
    const size_t graphicsFrom = s.graphics.size();
    // One pass over the components: the first live canvas, the groups, where
    // the masks start, and the graphics as they are now (a visit may add or
    // remove components: the list is taken first, as before).
    const Canvas* inner = nullptr;
    size_t firstMask = SIZE_MAX;
    const auto& components = go->components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->IsAlive())
            continue;
        Kind k = kinds.Of(c);
        if (k.canvas && !inner)
            inner = k.canvas;
        if (k.group && k.group->enabled()) {
            const CanvasGroup* g = k.group;
            ctx.alpha = g->ignoreParentGroups ? g->alpha : ctx.alpha * g->alpha;
            ctx.blocksRaycasts =
                g->ignoreParentGroups ? g->blocksRaycasts : ctx.blocksRaycasts && g->blocksRaycasts;
        }
        if (k.mask && firstMask == SIZE_MAX)
            firstMask = i;
        if (k.graphic)
            s.graphics.push_back(k.graphic);
    }
    if (inner && inner != &root && !inner->enabled()) {
        s.graphics.resize(graphicsFrom);
        return;
    }
    // Masks measure their rectangle (which may bring its transform up to
    // date), so only once the object is known to be walked.
    for (size_t i = firstMask; i < components.size(); ++i) {
        Component* c = components[i].get();
        RectMask2D* m = c->IsAlive() ? kinds.Of(c).mask : nullptr;
        if (!m || !m->enabled())
            continue;
        Rect r = m->screenClip();
        ctx.clip = ctx.clipped ? Intersect(ctx.clip, r) : r;
        ctx.clipped = true;
    }
    const size_t graphicsTo = s.graphics.size();
    for (size_t i = graphicsFrom; i < graphicsTo; ++i) {
        Graphic* g = s.graphics[i];
        if (g->isActiveAndEnabled())
            visit(*g, ctx);
    }
    s.graphics.resize(graphicsFrom);
    // Taken as they are now: a visit may re-parent things.
    const std::vector<Transform*>& children = go->transform()->children();
    if (children.empty())
        return;
    const size_t childrenFrom = s.children.size();
    s.children.insert(s.children.end(), children.begin(), children.end());
    const size_t childrenTo = s.children.size();
    for (size_t i = childrenFrom; i < childrenTo; ++i) Object(s.children[i]->gameObject(), ctx);
    s.children.resize(childrenFrom);
}

}  // namespace

void CanvasWalker::Walk(Canvas& root, const Visit& visit) {
    thread_local KindTable kinds;
    thread_local Scratch scratch;
    Walker{kinds, scratch, root, visit}.Object(root.gameObject(), CanvasContext{});
}

}  // namespace platform
