/*
 * Sizes the object's rectangle once, in Awake, to the cover size given by ResizePanel and moves it
 * onto its anchor; without a RectTransform it does nothing.
 */
#include "ui/BackgroundUI.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"
#include "ui/ResizePanel.h"

CF_REGISTER_COMPONENT(BackgroundUI);

void BackgroundUI::Awake() {
    auto* rt = GetComponent<platform::RectTransform>();
    if (!rt)
        return;
    platform::Vector2 size = ResizePanel::ScreenCover();
    rt->SetSizeWithCurrentAnchors(platform::RectTransform::Axis::Horizontal, size.x);
    rt->SetSizeWithCurrentAnchors(platform::RectTransform::Axis::Vertical, size.y);
    rt->SetAnchoredPosition({0.0f, 0.0f});
}
