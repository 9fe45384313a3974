#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector2.h"

namespace platform {

class RectTransform;

// The root of an interface drawn over the world in screen space. Its own
// rectangle covers the screen in interface units: the reference width (1920)
// across, so that one unit is scaleFactor screen pixels. Canvases draw and take
// touches in sorting order (higher on top); a disabled canvas does neither,
// which is how the in-game screenshot leaves the interface out. A canvas below
// another one draws as part of it; disabling it hides its subtree.
class Canvas : public Behaviour {
    CF_COMPONENT(Canvas)
public:
    static constexpr float kReferenceWidth = 1920.0f;

    int sortingOrder = 0;
    float referenceWidth = kReferenceWidth;

    // Screen pixels per interface unit: screen width / reference width, unless set.
    float scaleFactor() const;
    // Fixes the scale factor (<= 0 returns to screen width / reference width).
    void SetScaleFactor(float factor) {
        scaleOverride_ = factor;
        Transform::InterfaceChanged();
    }
    // The logical screen in pixels.
    Vector2 screenSize() const;
    // The screen in interface units.
    Vector2 referenceSize() const;
    // The canvas's own space (centred on the screen) to screen pixels.
    Affine ScreenMatrix() const;

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    RectTransform* rectTransform() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& f) override;
    bool WantsUpdate() const override { return false; }

    // Root canvases that draw and take touches, lowest sorting order first
    // (equal orders in scene order).
    static std::vector<Canvas*> ActiveRootCanvases();
    // The same, appended to `out` (what is already there stays in front).
    static void ActiveRootCanvases(std::vector<Canvas*>& out);

private:
    static std::vector<Ref<Canvas>>& Enabled();

public:

private:
    float scaleOverride_ = 0.0f;
};

}  // namespace platform
