/*
 * Gives list elements their shared geometry and hit tests, which go through rect() except for the
 * button test. Without a rectangle the setters do nothing, the getters return a default vector and
 * the hit tests are false.
 */
#include "ui/lists/ScrollListElement.h"

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

using platform::RectTransform;
using platform::Vector2;

void ScrollListElement::Fields(platform::FieldVisitor& f) {
    f.Field("rectTransform", rectTransform);
    f.Field("buttonRect", buttonRect);
}

// Stores the object's own rectangle to spare later lookups; one that is already set is kept.
void ScrollListElement::Awake() {
    if (!rectTransform)
        rectTransform = GetComponent<RectTransform>();
}

RectTransform* ScrollListElement::rect() const {
    // Also works before Awake; being const, it repeats the lookup and does not store it.
    return rectTransform ? rectTransform.get() : GetComponent<RectTransform>();
}

void ScrollListElement::SetSize(Vector2 size) {
    if (auto* rt = rect())
        rt->SetSizeDelta(size);
}

Vector2 ScrollListElement::GetSize() const {
    auto* rt = rect();
    return rt ? rt->size() : Vector2{};
}

void ScrollListElement::SetPosition(Vector2 position) {
    if (auto* rt = rect())
        rt->SetAnchoredPosition(position);
}

Vector2 ScrollListElement::GetPosition() const {
    auto* rt = rect();
    return rt ? rt->anchoredPosition() : Vector2{};
}

// Does not fall back to the whole element: without a buttonRect no point counts as a hit.
bool ScrollListElement::IsInButton(Vector2 screenPos) const {
    return buttonRect && buttonRect->ContainsScreenPoint(screenPos);
}

bool ScrollListElement::IsInRect(Vector2 screenPos) const {
    auto* rt = rect();
    return rt && rt->ContainsScreenPoint(screenPos);
}
