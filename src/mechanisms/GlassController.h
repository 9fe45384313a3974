#pragma once

#include "hole/common/ResetableGameObject.h"
#include "platform/engine/Event.h"

// A vertical glass pane. Stand-in until the glass itself is built: it holds
// only what others read — whether it is broken and the event that announces
// the break — and breaks when told to.
class GlassController : public ResetableGameObject {
    CF_COMPONENT(GlassController)
public:
    bool broken = false;
    platform::Event<> glassBroken;

    // Breaks a whole pane (once) and announces it.
    void Break();
    void ResetState() override { broken = false; }
    bool WantsUpdate() const override { return false; }
};
