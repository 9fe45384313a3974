/*
 * Derives the canvas scale from the screen width once, in Awake, and keeps the factor even without
 * a Canvas.
 */
#include "ui/CanvasScalerScript.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"

CF_REGISTER_COMPONENT(CanvasScalerScript);

void CanvasScalerScript::Awake() {
    scaleFactor = ScaleFor(platform::Screen::width());
    if (auto* canvas = GetComponent<platform::Canvas>())
        canvas->SetScaleFactor(scaleFactor);
}
