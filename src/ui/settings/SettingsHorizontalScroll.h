#pragma once

#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "ui/lists/SwipeScrollHorizontal.h"

// The paging row of settings pages. It reads no touches itself: its panel
// decides per touch whether the row or a page's column gets it.
class SettingsHorizontalScroll : public SwipeScrollHorizontal {
    CF_COMPONENT(SettingsHorizontalScroll)
public:
    // The controls a swipe must never start on (slider, toggles, reset).
    std::vector<platform::Ref<platform::RectTransform>> allButtons;

    bool IsFullscreenAndSnap() const override { return true; }
    void SetButtons();
    platform::Vector2 GetContentPos() const;
    platform::Vector2 GetContentSize() const;
    platform::Vector2 GetRectSize() const;

    void Awake() override;
    void Start() override;
    void Fields(platform::FieldVisitor& f) override;
};
