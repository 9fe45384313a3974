/*
 * Converts between interface units and screen pixels and keeps the list of enabled canvases.
 * OnEnable and OnDisable maintain that list, and ActiveRootCanvases filters and sorts it for
 * whoever draws or handles touches. The size and matrix methods all build on scaleFactor, so an
 * override changes them together.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

namespace platform {

CF_REGISTER_COMPONENT(Canvas);

// A 1280 pixel wide screen with reference width 1920 gives about 0.667; a reference width of zero
// or less falls back to the default.
float Canvas::scaleFactor() const {
    if (scaleOverride_ > 0.0f)
        return scaleOverride_;
    float reference = referenceWidth > 0.0f ? referenceWidth : kReferenceWidth;
    return static_cast<float>(Screen::width()) / reference;
}

Vector2 Canvas::screenSize() const {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// At 1280x720 and the default reference this is 1920x1080. A scale of zero, as with a screen of no
// width, returns pixels instead of dividing.
Vector2 Canvas::referenceSize() const {
    float s = scaleFactor();
    Vector2 screen = screenSize();
    return s > 0.0f ? screen / s : screen;
}

// Scales first, then moves the origin from the screen's centre to its pixel position.
Affine Canvas::ScreenMatrix() const {
    float s = scaleFactor();
    Vector2 screen = screenSize();
    return Affine::TRS({screen.x * 0.5f, screen.y * 0.5f, 0.0f}, {}, {s, s, 1.0f});
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>())
            return false;
    return true;
}

// Keeps climbing after a match, so the topmost canvas wins; without one above, the canvas is its
// own root.
Canvas* Canvas::rootCanvas() const {
    Canvas* found = const_cast<Canvas*>(this);
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>())
            found = c;
    return found;
}

RectTransform* Canvas::rectTransform() const {
    return GetComponent<RectTransform>();
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>())
        gameObject()->AddComponent<RectTransform>();
}

void Canvas::Fields(FieldVisitor& f) {
    f.Field("sortingOrder", sortingOrder);
    f.Field("referenceWidth", referenceWidth);
}

std::vector<Ref<Canvas>>& Canvas::Enabled() {
    static std::vector<Ref<Canvas>> enabled;
    return enabled;
}

void Canvas::OnEnable() {
    Enabled().push_back(Ref<Canvas>(this));
}

void Canvas::OnDisable() {
    // Also drops references whose canvas is already gone.
    std::erase_if(Enabled(), [this](const Ref<Canvas>& c) { return !c || c.get() == this; });
}

std::vector<Canvas*> Canvas::ActiveRootCanvases() {
    std::vector<Canvas*> out;
    ActiveRootCanvases(out);
    return out;
}

void Canvas::ActiveRootCanvases(std::vector<Canvas*>& out) {
    // Asked several times a frame (touches, layout, drawing): kept from the
    // canvases' own enable/disable instead of searching every object.
    const auto from = static_cast<std::ptrdiff_t>(out.size());
    for (const Ref<Canvas>& ref : Enabled()) {
        Canvas* c = ref.get();
        // Inner canvases are listed as well, but they draw as part of their root and are left out
        // here.
        if (c && c->isActiveAndEnabled() && c->isRootCanvas())
            out.push_back(c);
    }
    // Scene order breaks ties: objects are numbered as they are created.
    std::sort(out.begin() + from, out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder)
            return a->sortingOrder < b->sortingOrder;
        return a->gameObject()->GetInstanceID() < b->gameObject()->GetInstanceID();
    });
}

}  // namespace platform
