#pragma once

#include <span>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerHandlers.h"

namespace platform {

class Graphic;

// Base of the controls a finger uses (buttons, sliders). It can be used when
// it is interactable itself and every canvas group above it allows it. With a
// colour tint its target graphic looks pressed while held and dimmed while it
// cannot be used.
class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint };

    bool interactable = true;
    // The picture that shows the state (the object's own graphic when not set).
    Ref<Graphic> targetGraphic;
    Transition transition = Transition::ColorTint;
    Color normalColor = Color::white();
    Color pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};

    // Interactable here and allowed by the canvas groups above.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Fields(FieldVisitor& f) override;

private:
    void ApplyTint(Color c);
    bool pressed_ = false;
};

CF_ENUM_NAMES(Selectable::Transition, "None", "ColorTint")

}  // namespace platform
