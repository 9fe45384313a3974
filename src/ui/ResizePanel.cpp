/*
 * Computes the screen's size in interface units and applies it to the element once, at start.
 */
#include "ui/ResizePanel.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "ui/CanvasScalerScript.h"

CF_REGISTER_COMPONENT(ResizePanel);

platform::Vector2 ResizePanel::ScreenCover() {
    const float w = CanvasScalerScript::DEFAULT_RESOLUTION;
    const int sw = platform::Screen::width();
    // A 1080 × 2340 screen gives 2.1667 and so a height of 4160 units; a width of 0 gives height 0
    // instead of dividing by zero.
    const float ratio = sw > 0 ? static_cast<float>(platform::Screen::height()) / static_cast<float>(sw) : 0.0f;
    return {w, ratio * w};
}

void ResizePanel::Start() {
    auto* rt = GetComponent<platform::RectTransform>();
    if (!rt)
        return;
    platform::Vector2 size = ScreenCover();
    rt->SetSizeWithCurrentAnchors(platform::RectTransform::Axis::Horizontal, size.x);
    rt->SetSizeWithCurrentAnchors(platform::RectTransform::Axis::Vertical, size.y);
}
