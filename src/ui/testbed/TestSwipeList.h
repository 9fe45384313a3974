#pragma once

#include "ui/lists/SwipeScrollHorizontal.h"

// A sideways list of the lists testbed: paging or regular as set.
class TestSwipeList : public SwipeScrollHorizontal {
    CF_COMPONENT(TestSwipeList)
public:
    bool paging = false;

    bool IsFullscreenAndSnap() const override { return paging; }
    void Fields(platform::FieldVisitor& f) override;
};
