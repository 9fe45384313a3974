/*
 * A button showing the cloud setting as one of two sprites. It is redrawn on every enable as well
 * as after a press, so a change made elsewhere shows on return.
 */
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UISprite.h"

namespace platform {
class UIImage;
}

// The options page's toggle for the cloud save.
class ButtonForSync : public platform::Behaviour {
    CF_COMPONENT(ButtonForSync)
public:
    platform::Ref<platform::UIImage> img;
    platform::UISprite activeSprite;
    platform::UISprite inactiveSprite;

    void OnClick();
    void Refresh();

    void OnEnable() override { Refresh(); }
    bool WantsUpdate() const override { return false; }
    void Fields(platform::FieldVisitor& f) override;
};
