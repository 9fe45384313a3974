#pragma once

#include "platform/input/Touch.h"
#include "ui/lists/ScrollListElement.h"

// One page of the settings row. A page with a vertical list takes the touches
// its panel hands it; the others have nothing to take.
class SettingsHorizontalScrollElement : public ScrollListElement {
    CF_COMPONENT(SettingsHorizontalScrollElement)
public:
    // Set in the scene: the page holds a list that scrolls up and down.
    bool hasVecticalList = false;

    void Clicked() override {}
    virtual void PassTouchToVertical(const platform::Touch& touch);

    bool WantsUpdate() const override { return false; }
    void Fields(platform::FieldVisitor& f) override;
};
