#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Reportable.h"
#include "platform/engine/Vector2.h"
#include "platform/input/Touch.h"
#include "ui/FadePanel.h"

namespace platform {
class Button;
}
class ScrollListElement;
class SettingsHorizontalScroll;
class SettingsHorizontalScrollElement;
class SettingsScrollIndicator;

// The full-screen settings: a paging row of pages, some with a column of
// their own. One finger drives both, so the panel decides per touch who gets
// it: the row at once on a page without a column, else whichever way the
// finger first moves more than `threshold`.
class SettingsPanel : public FadePanel, public platform::Reportable {
    CF_COMPONENT(SettingsPanel)
public:
    enum class State : int32_t { IDLE = 0, HORIZONTAL = 1, VERTICAL = 2 };

    static constexpr float THRESHOLD_INCH = 0.15f;
    // A movement strictly between these angles from the rightward direction is vertical.
    static constexpr float MIN_VERTICAL_ANGLE = 20.0f;
    static constexpr float MAX_VERTICAL_ANGLE = 160.0f;
    static constexpr const char* SCREEN_NAME = "settings_panel";

    // The live panel, for callers that open it (none while no panel exists).
    static inline platform::Ref<SettingsPanel> instance;

    platform::Ref<SettingsScrollIndicator> indicator;
    platform::Ref<SettingsHorizontalScroll> horizontalScroll;
    std::vector<platform::Ref<ScrollListElement>> settingsElements;
    platform::Ref<platform::Button> exitButt;
    float threshold = 0.0f;
    platform::Touch remeberTouchBegan;
    State currentState = State::IDLE;
    // Run when the panel closes (the in-game interface gives the full-screen
    // swipe back to the hole).
    std::function<void()> onClosed;

    void ShowSettingsPanel();
    void Close();
    void ClickedIndex(int id);
    void HandleTouch(const platform::Touch& touch);
    // Where the row stands, 0..1; 0 when the row is no wider than its window.
    float IndicatorPosition() const;
    // The page nearest the middle of the window.
    int CurrentPage() const;
    static const char* StateName(State state);
    // Whether a movement lies strictly between 20 and 160 degrees from the
    // rightward direction (the edges themselves, to a thousandth of a degree,
    // count as horizontal).
    static bool IsVerticalMove(platform::Vector2 moved);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;
    bool WantsUpdate() const override { return true; }
    void Fields(platform::FieldVisitor& f) override;
    // Adds `settings`: open, page, routing state and the high-score texts.
    void Report(nlohmann::json& state) const override;

private:
    SettingsHorizontalScrollElement* PageAt(platform::Vector2 screenPoint) const;
    SettingsHorizontalScrollElement* Page(int index) const;
    void GiveToRow(const platform::Touch& touch);
    void GiveToPage(SettingsHorizontalScrollElement* page, const platform::Touch& touch);
    void HandleKeys();

    // The page whose column took the current touch: it keeps it to its end,
    // wherever the finger goes.
    SettingsHorizontalScrollElement* verticalOwner_ = nullptr;
};
