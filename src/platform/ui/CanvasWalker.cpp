#include "platform/ui/CanvasWalker.h"

#include <algorithm>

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

// The object's live components of type T, in order, without a list.
template <class T, class F>
void EachLive(const GameObject* go, F&& f) {
    for (const auto& c : go->components())
        if (T* t = ComponentCast<T>(c.get()); t && c->IsAlive())
            f(t);
}

void WalkObject(GameObject* go, const Canvas& root, CanvasContext ctx, const CanvasWalker::Visit& visit) {
    // Whatever a canvas walks is interface: its moves count for the hover.
    go->transform()->MarkInInterface();
    if (!go->IsAlive() || !go->activeSelf())
        return;
    if (const Canvas* inner = go->GetComponent<Canvas>(); inner && inner != &root && !inner->enabled())
        return;
    EachLive<CanvasGroup>(go, [&](CanvasGroup* g) {
        if (!g->enabled())
            return;
        ctx.alpha = g->ignoreParentGroups ? g->alpha : ctx.alpha * g->alpha;
        ctx.blocksRaycasts =
            g->ignoreParentGroups ? g->blocksRaycasts : ctx.blocksRaycasts && g->blocksRaycasts;
    });
    EachLive<RectMask2D>(go, [&](RectMask2D* m) {
        if (!m->enabled())
            return;
        Rect r = m->screenClip();
        ctx.clip = ctx.clipped ? Intersect(ctx.clip, r) : r;
        ctx.clipped = true;
    });
    // A visit may add or remove components: the list is taken first, as before.
    std::vector<Graphic*> graphics = go->GetComponents<Graphic>();
    for (Graphic* g : graphics)
        if (g->isActiveAndEnabled())
            visit(*g, ctx);
    // A copy: a visit may re-parent things.
    std::vector<Transform*> children = go->transform()->children();
    for (Transform* c : children) WalkObject(c->gameObject(), root, ctx, visit);
}

}  // namespace

void CanvasWalker::Walk(Canvas& root, const Visit& visit) {
    WalkObject(root.gameObject(), root, CanvasContext{}, visit);
}

}  // namespace platform
