#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Reportable.h"
#include "ui/lists/SwipeScrollHorizontal.h"

class FullScreenLevelScrollElement;
class HorziontalScrollIndicator;

// The full-screen level list: one page per playable hole with its title,
// story and play button, paging with snaps. Built once and only grows as
// holes unlock; the page dots follow where it stands.
class FullScreenLevelScroll : public SwipeScrollHorizontal, public platform::Reportable {
    CF_COMPONENT(FullScreenLevelScroll)
public:
    using LevelCallback = std::function<void(int)>;

    // The prefab each page is made from.
    std::string elementPrefab = "FullScreenLevelPage";
    std::vector<platform::Ref<FullScreenLevelScrollElement>> listLevels;
    platform::Ref<HorziontalScrollIndicator> dots;
    // The owner's controls a swipe must never start on.
    std::vector<platform::Ref<platform::RectTransform>> buttonLisctForScrolls;

    bool IsFullscreenAndSnap() const override { return true; }

    void SetUp(int level, LevelCallback callback);
    void AddElement(int level, LevelCallback callback);
    void Refresh(LevelCallback callback);
    void SetLevel(int level, LevelCallback callback, bool disableButton);
    void SetPos(float pos);
    void EnableAllButtons();
    // Where the list stands for the dots, 0..1.
    float DotsPosition() const;
    bool isSetUp() const { return setUp_; }

    void Update() override;
    void Fields(platform::FieldVisitor& f) override;
    // Adds `levelSelect.pages`, `nearest` and `dots`.
    void Report(nlohmann::json& state) const override;

private:
    // Takes the owner's rectangles and sizes the window to the screen; a new,
    // empty page list.
    void Prepare();
    // Prepares the list when SetUp never ran.
    void EnsurePrepared();

    bool setUp_ = false;
};
