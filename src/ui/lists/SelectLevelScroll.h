#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Reportable.h"
#include "ui/lists/SwipeScrollHorizontal.h"

namespace platform {
class CanvasGroup;
}
class SelectLevelButton;

// The level grid: one small button per hole of the level list in a row that
// scrolls freely. Locked holes are greyed by the unlock rule; a tap on a
// playable one hands its index to the owner.
class SelectLevelScroll : public SwipeScrollHorizontal, public platform::Reportable {
    CF_COMPONENT(SelectLevelScroll)
public:
    static constexpr float FADE_TIME = 0.35f;
    static constexpr float FADE_IN_DELAY = 0.5f;

    // The prefab each button is made from.
    std::string buttonPrefab = "SelectLevelButton";
    std::vector<platform::Ref<SelectLevelButton>> buttonList;
    platform::Ref<platform::CanvasGroup> canvasGroup;
    // The owner's controls a swipe must never start on.
    std::vector<platform::Ref<platform::RectTransform>> buttonLisctForScrolls;

    bool IsFullscreenAndSnap() const override { return false; }

    void SetUp(std::function<void(int)> callback);
    void Refresh();
    void FadeOut(Callback callback);
    void FadeIn();
    bool isFading() const;
    // The frontier of the last refresh.
    int frontier() const { return frontier_; }

    void Fields(platform::FieldVisitor& f) override;
    // Adds to `levelSelect`: the frontier, the grid's offset, nearest button and opacity, each button's look.
    void Report(nlohmann::json& state) const override;

private:
    platform::Routine Fade(float from, float to, float delay, Callback callback);
    void StartFade(float from, float to, float delay, Callback callback);
    void SetAlpha(float alpha);

    platform::Coroutine runningFade_;
    int frontier_ = 0;
};
