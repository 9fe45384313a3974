/*
 * A button showing a stored yes or no as one of two sprites. The sprite is set on Awake and after
 * each press, so the button needs no update per frame.
 */
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UISprite.h"

namespace platform {
class UIImage;
}

// The options page's toggle for the intro at start.
class ButtonForIntro : public platform::Behaviour {
    CF_COMPONENT(ButtonForIntro)
public:
    platform::Ref<platform::UIImage> img;
    platform::UISprite activeSprite;
    platform::UISprite inactiveSprite;

    void TurnIntroOnOff();
    void Refresh();

    void Awake() override { Refresh(); }
    bool WantsUpdate() const override { return false; }
    void Fields(platform::FieldVisitor& f) override;
};
