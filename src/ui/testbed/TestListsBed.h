#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reportable.h"
#include "platform/engine/Vector2.h"

namespace platform {
class Canvas;
class Component;
class RectTransform;
class Text;
class UIImage;
}  // namespace platform
class CircleFill;
class ColorLerbButton;
class FadePanel;
class HalfCircleFill;
class HorziontalScrollIndicator;
class IngameButtons;
class LevelSelectZoomButton;
class OpenCloseMenuButton;
class SettingsScrollIndicator;
class TestSwipeList;
class VerticalScroll;

// The interface testbed: five pages with their dots and title strip, a row
// of thirty buttons, a forty-row column, a fading panel, the animated menu
// buttons and the two gauges, all on one canvas built at start. The run
// report tells where every list stands and what was tapped last.
class TestListsBed : public platform::Behaviour, public platform::Reportable {
    CF_COMPONENT(TestListsBed)
public:
    static constexpr int PAGES = 5;
    static constexpr int BUTTONS = 30;
    static constexpr int ROWS = 40;

    platform::Ref<TestSwipeList> pages;
    platform::Ref<TestSwipeList> buttonRow;
    platform::Ref<VerticalScroll> column;
    platform::Ref<HorziontalScrollIndicator> dots;
    platform::Ref<SettingsScrollIndicator> strip;
    platform::Ref<FadePanel> panel;
    platform::Ref<IngameButtons> menuButtons;
    platform::Ref<LevelSelectZoomButton> zoomButton;
    platform::Ref<CircleFill> circle;
    platform::Ref<HalfCircleFill> halfCircle;
    std::vector<platform::Ref<ColorLerbButton>> tabs;
    std::string lastClick;

    void Awake() override;
    void Start() override;
    void Update() override;
    void Report(nlohmann::json& state) const override;

    // Where the page list stands, 0..1.
    float PagePosition() const;

private:
    void BuildPages(platform::Component* canvas);
    void BuildButtonRow(platform::Component* canvas);
    void BuildColumn(platform::Component* canvas);
    void BuildPanel(platform::Component* canvas);
    void BuildMenuButtons(platform::Component* canvas);
    void BuildGauges(platform::Component* canvas);
    void BuildTabs(platform::Component* canvas);
    void Clicked(const std::string& what);

    bool columnTouch_ = false;
    bool zoomedIn_ = false;
    std::vector<platform::Ref<platform::RectTransform>> noSwipe_;
};
