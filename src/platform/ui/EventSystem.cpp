#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasWalker.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

EventSystem* latest = nullptr;

template <class T>
bool HasHandler(GameObject* go) {
    for (const auto& c : go->components())
        if (c->IsAlive() && c->isActiveAndEnabled() && dynamic_cast<T*>(c.get()))
            return true;
    return false;
}

// The object at or above `go` that handles T.
template <class T>
GameObject* FindHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (HasHandler<T>(t->gameObject()))
            return t->gameObject();
    return nullptr;
}

// Calls every enabled T on `go`; a handler may destroy things, so the list is
// copied and each entry checked before its call.
template <class T, class F>
void Send(GameObject* go, F call) {
    if (!go || !go->IsAlive())
        return;
    std::vector<Ref<Component>> list;
    for (const auto& c : go->components())
        if (dynamic_cast<T*>(c.get()))
            list.emplace_back(c.get());
    for (auto& r : list) {
        Component* c = r.get();
        if (c && c->isActiveAndEnabled())
            call(*dynamic_cast<T*>(c));
    }
}

}  // namespace

EventSystem::EventSystem() {
    latest = this;
}

EventSystem::~EventSystem() {
    if (latest == this)
        latest = nullptr;
}

EventSystem* EventSystem::current() {
    return latest;
}

namespace {

// Walks the root canvases from the top down and hands each element that
// catches touches at `p` to `hit`, topmost first. Every canvas is walked and
// every candidate asked, whatever was found above it: a walk marks what it
// passes as interface and asking brings rectangles up to date.
template <class F>
void EachHit(Vector2 p, F&& hit) {
    // One rectangle-to-screen map per element for the whole raycast.
    RectTransform::ScreenCache cache;
    // Lists kept as stacks (each raycast uses what it pushed, by index), so
    // that a raycast allocates nothing once they have grown.
    thread_local std::vector<Canvas*> canvases;
    thread_local std::vector<Graphic*> hits;
    const size_t canvasesFrom = canvases.size();
    Canvas::ActiveRootCanvases(canvases);
    for (size_t c = canvases.size(); c-- > canvasesFrom;) {
        const size_t hitsFrom = hits.size();
        CanvasWalker::Walk(*canvases[c], [&](Graphic& g, const CanvasContext& ctx) {
            if (!g.raycastTarget || !ctx.blocksRaycasts)
                return;
            if (ctx.clipped && !ctx.clip.Contains(p))
                return;
            if (g.Raycast(p))
                hits.push_back(&g);
        });
        for (size_t i = hits.size(); i-- > hitsFrom;) hit(hits[i]);
        hits.resize(hitsFrom);
    }
    canvases.resize(canvasesFrom);
}

}  // namespace

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 p) {
    std::vector<Graphic*> out;
    EachHit(p, [&out](Graphic* g) { out.push_back(g); });
    return out;
}

GameObject* EventSystem::RaycastTopmost(Vector2 p) {
    GameObject* top = nullptr;
    EachHit(p, [&top](Graphic* g) {
        if (!top)
            top = g->gameObject();
    });
    return top;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = over_.find(pointerId);
    return it != over_.end() && it->second;
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

std::vector<EventSystem::Sample> EventSystem::GatherSamples() const {
    std::vector<Sample> out;
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        out.push_back({t.fingerId, t.phase, t.position, t.deltaPosition, t.tapCount});
    }
    InputSystem* input = InputSystem::current();
    bool mouseIsFinger = !input || input->settings().touchFromMouse;
    if (mouseIsFinger)
        return out;
    Vector2 mouse = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) {
        out.push_back({-1, TouchPhase::Began, mouse, {}, 1});
    } else if (Input::GetMouseButtonUp(0)) {
        out.push_back({-1, TouchPhase::Ended, mouse, mouse - lastMouse_, 1});
    } else if (Input::GetMouseButton(0)) {
        Vector2 d = mouse - lastMouse_;
        out.push_back({-1, d == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved, mouse, d, 1});
    }
    return out;
}

void EventSystem::BeginFrame() {
    // Every frame, drawn or not, so that a headless run lays out as a windowed one.
    LayoutRebuilder::RebuildAll();
    std::vector<Sample> samples = GatherSamples();
    std::vector<int> seen;
    for (const Sample& s : samples) {
        seen.push_back(s.id);
        Process(s);
    }
    // A pointer that vanished without ending is cancelled.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (std::find(seen.begin(), seen.end(), it->first) != seen.end()) {
            ++it;
            continue;
        }
        PointerEventData d = it->second;
        it = pointers_.erase(it);
        Release(d, nullptr, true);
    }
    for (auto it = over_.begin(); it != over_.end();)
        it = it->first != -1 && std::find(seen.begin(), seen.end(), it->first) == seen.end() ? over_.erase(it)
                                                                                             : std::next(it);
    Vector2 mouse = Input::mousePosition();
    bool mouseTracked = std::find(seen.begin(), seen.end(), -1) != seen.end();
    if (mouseTracked) {
        hoverKnown_ = false;
    } else {
        HoverKey key{mouse, Transform::InterfaceMutationCount(), Engine::StructureRevision(), Screen::width(), Screen::height()};
        if (!hoverKnown_ || !(key == hoverKey_)) {
            over_[-1] = RaycastTopmost(mouse) != nullptr;
            // The raycast itself brings rectangles' transforms up to date, which
            // counts as a change: the answer is for the state after it.
            key.transforms = Transform::InterfaceMutationCount();
        }
        hoverKey_ = key;
        hoverKnown_ = true;
    }
    lastMouse_ = mouse;
}

void EventSystem::Process(const Sample& s) {
    GameObject* hit = RaycastTopmost(s.position);
    over_[s.id] = hit != nullptr;
    if (s.phase == TouchPhase::Began) {
        PointerEventData d;
        d.pointerId = s.id;
        d.position = d.pressPosition = s.position;
        d.clickCount = s.tapCount;
        d.pointerCurrentRaycast = hit;
        pointers_[s.id] = d;
        Press(pointers_[s.id], hit);
        return;
    }
    auto it = pointers_.find(s.id);
    if (it == pointers_.end())
        return;  // went down before the interface was watching
    PointerEventData& d = it->second;
    d.position = s.position;
    d.delta = s.delta;
    d.pointerCurrentRaycast = hit;
    if (s.delta != Vector2{})
        Drag(d);
    if (s.phase != TouchPhase::Ended && s.phase != TouchPhase::Canceled)
        return;
    PointerEventData done = d;
    pointers_.erase(it);
    Release(done, hit, s.phase == TouchPhase::Canceled);
}

void EventSystem::Press(PointerEventData& d, GameObject* hit) {
    d.eligibleForClick = true;
    GameObject* press = FindHandler<IPointerDownHandler>(hit);
    if (press) {
        d.pointerPress = press;
        Send<IPointerDownHandler>(press, [&d](IPointerDownHandler& h) { h.OnPointerDown(d); });
    } else {
        d.pointerPress = FindHandler<IPointerClickHandler>(hit);
    }
    GameObject* drag = FindHandler<IDragHandler>(hit);
    d.pointerDrag = drag;
    Send<IInitializePotentialDragHandler>(
        drag, [&d](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Drag(PointerEventData& d) {
    GameObject* drag = d.pointerDrag.get();
    if (!drag)
        return;
    if (!d.dragging) {
        if (d.useDragThreshold && Vector2::Distance(d.pressPosition, d.position) < pixelDragThreshold)
            return;
        d.dragging = true;
        Send<IBeginDragHandler>(drag, [&d](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        // A drag takes the pointer from a different press target: no click.
        GameObject* press = d.pointerPress.get();
        if (press && press != drag) {
            Send<IPointerUpHandler>(press, [&d](IPointerUpHandler& h) { h.OnPointerUp(d); });
            d.eligibleForClick = false;
            d.pointerPress = nullptr;
        }
    }
    Send<IDragHandler>(d.pointerDrag.get(), [&d](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Release(PointerEventData& d, GameObject* hit, bool canceled) {
    GameObject* press = d.pointerPress.get();
    if (press)
        Send<IPointerUpHandler>(press, [&d](IPointerUpHandler& h) { h.OnPointerUp(d); });
    GameObject* clicked = FindHandler<IPointerClickHandler>(hit);
    if (!canceled && press && press == clicked && d.eligibleForClick)
        Send<IPointerClickHandler>(press, [&d](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (d.dragging && d.pointerDrag)
        Send<IEndDragHandler>(d.pointerDrag.get(), [&d](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.dragging = false;
}

}  // namespace platform
