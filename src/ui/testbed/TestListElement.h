#pragma once

#include <functional>

#include "ui/lists/ScrollListElement.h"

// An element of the lists testbed: a labelled tile that reports its taps.
class TestListElement : public ScrollListElement {
    CF_COMPONENT(TestListElement)
public:
    int index = 0;
    std::function<void(int)> onClick;

    void Clicked() override {
        if (onClick)
            onClick(index);
    }
    bool WantsUpdate() const override { return false; }
};
