#pragma once

#include "ui/lists/ScrollListElement.h"

// An element of the credits column (the text itself, or a spacer).
class CreditsVecticalListelement : public ScrollListElement {
    CF_COMPONENT(CreditsVecticalListelement)
public:
    void Clicked() override {}
    bool WantsUpdate() const override { return false; }
};
