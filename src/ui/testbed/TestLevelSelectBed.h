#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reportable.h"

namespace platform {
class Component;
class RectTransform;
class Text;
}  // namespace platform
class FullScreenLevelScroll;
class HorziontalScrollIndicator;
class SelectLevelScroll;

// The level select testbed: both level lists on one canvas with a small
// stand-in for the in-game interface, which sets them up, switches between
// them with a button and remembers what was picked. A grid tap opens that
// hole's page; a page's play button reports its level.
class TestLevelSelectBed : public platform::Behaviour, public platform::Reportable {
    CF_COMPONENT(TestLevelSelectBed)
public:
    platform::Ref<SelectLevelScroll> grid;
    platform::Ref<FullScreenLevelScroll> pages;
    platform::Ref<HorziontalScrollIndicator> dots;
    platform::Ref<platform::Text> status;
    // Which list shows first: "grid" or "pages".
    std::string show = "grid";
    std::string lastClick;
    int selectedLevel = -1;
    int playedLevel = -1;

    void Awake() override;
    void Start() override;
    void Fields(platform::FieldVisitor& f) override;
    void Report(nlohmann::json& state) const override;

    void OnScrollElementSelected(int level);
    void OnLevelSelect(int level);
    void ShowGrid();
    void ShowPages();

private:
    void BuildGrid(platform::Component* canvas);
    void BuildPages(platform::Component* canvas);
    void BuildToggle(platform::Component* canvas);
    void UpdateStatus();

    bool showingPages_ = false;
    std::vector<platform::Ref<platform::RectTransform>> noSwipe_;
};
