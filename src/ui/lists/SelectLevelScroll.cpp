/*
 * Builds the level grid, with a button for each entry of SceneSwitcher::levels, and fades it in
 * and out. SetUp creates the buttons and ends in Refresh, which compares each index with the
 * unlock frontier and the current level to choose a look. Refresh can run again at any time
 * without making new buttons. Fades change the canvas group's alpha through one coroutine at a
 * time, held in runningFade_.
 */
#include "ui/lists/SelectLevelScroll.h"

#include <nlohmann/json.hpp>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "progression/SceneSwitcher.h"
#include "progression/UnlockRule.h"
#include "ui/CanvasScalerScript.h"
#include "ui/lists/SelectLevelButton.h"

using platform::Routine;

CF_REGISTER_COMPONENT(SelectLevelScroll);

void SelectLevelScroll::Fields(platform::FieldVisitor& f) {
    SwipeScrollHorizontal::Fields(f);
    f.Field("buttonPrefab", buttonPrefab);
    f.Field("canvasGroup", canvasGroup);
    f.Field("buttonLisctForScrolls", buttonLisctForScrolls);
}

// Buttons are appended to buttonList without emptying it, so this is to be called once; later
// changes go through Refresh.
void SelectLevelScroll::SetUp(std::function<void(int)> callback) {
    buttonRects = buttonLisctForScrolls;
    if (rectTransform)
        rectTransform->SetSizeDelta({static_cast<float>(platform::Screen::width()) / CanvasScalerScript::scaleFactor,
                                     static_cast<float>(platform::Screen::height()) / CanvasScalerScript::scaleFactor});
    for (size_t i = 0; i < SceneSwitcher::levels.size(); ++i) {
        platform::GameObject* go = platform::SceneManager::InstantiatePrefab(buttonPrefab, transform());
        auto* button = go ? go->GetComponent<SelectLevelButton>() : nullptr;
        // Stops instead of skipping, so that an index in buttonList stays equal to the level
        // number.
        if (!button)
            break;
        AddElements(button);
        buttonList.emplace_back(button);
        go->SetActive(true);
        button->SetUp(static_cast<int>(i), callback);
    }
    Refresh();
}

void SelectLevelScroll::Refresh() {
    const int n = UnlockRule::Frontier();
    frontier_ = n;
    const int count = static_cast<int>(buttonList.size());
    const int current = SceneSwitcher::currentLevelIndex;
    for (int i = 0; i < count; ++i) {
        SelectLevelButton* button = buttonList[static_cast<size_t>(i)].get();
        if (!button)
            continue;
        // With 9 buttons and a frontier of 3, holes 0 to 3 are playable and 0 to 2 finished. At a
        // frontier of 8 the second condition holds, and the last hole counts as finished too, as
        // no later hole could show it.
        const bool playable = i <= n || count == n + 1;
        const bool finished = i <= n - 1 || count == n + 1;
        // Tested first, so the current hole gets its own look whatever the frontier says.
        if (i == current)
            button->SetAsCurrent(finished);
        else if (playable)
            button->SetAsActive(i == n);
        else
            button->SetAsLocked();
        if (i >= count - 1)
            button->SetAsLast();
    }
}

// ---- fades ----

void SelectLevelScroll::FadeOut(Callback callback) {
    StartFade(1.0f, 0.0f, 0.0f, std::move(callback));
}

void SelectLevelScroll::FadeIn() {
    StartFade(0.0f, 1.0f, FADE_IN_DELAY, nullptr);
}

bool SelectLevelScroll::isFading() const {
    // The handle is not cleared when a fade ends by itself, so the routine must be asked as well.
    return runningFade_ && IsCoroutineRunning(runningFade_);
}

void SelectLevelScroll::SetAlpha(float alpha) {
    if (canvasGroup)
        canvasGroup->alpha = alpha;
}

void SelectLevelScroll::StartFade(float from, float to, float delay, Callback callback) {
    // Two fades would write the same alpha in turn. A fade stopped here never reaches its
    // callback.
    if (runningFade_)
        StopCoroutine(runningFade_);
    runningFade_ = {};
    if (!gameObject()->activeInHierarchy()) {
        // A hidden list cannot run a routine: it takes the end state at once.
        SetAlpha(to);
        if (callback)
            callback();
        return;
    }
    runningFade_ = StartCoroutine(Fade(from, to, delay, std::move(callback)));
}

// The parameters are taken by value because the routine lives on after StartFade has returned; a
// reference to its callback would dangle.
Routine SelectLevelScroll::Fade(float from, float to, float delay, Callback callback) {
    // Set before the delay, so a fade in stays at its starting alpha while it waits.
    SetAlpha(from);
    if (delay > 0.0f) {
        const float waitStart = platform::Time::time();
        while (platform::Time::time() - waitStart < delay)
            co_await platform::WaitForNextFrame{};
    }
    const float start = platform::Time::time();
    for (;;) {
        const float t = (platform::Time::time() - start) / FADE_TIME;
        if (t >= 1.0f)
            break;
        // Linear blend: from 1 to 0, a quarter of the way through gives 0.75.
        SetAlpha(from + (to - from) * t);
        co_await platform::WaitForNextFrame{};
    }
    // The loop ends without writing t = 1, so the exact end value is set here, before the callback
    // can react to it.
    SetAlpha(to);
    if (callback)
        callback();
}

void SelectLevelScroll::Report(nlohmann::json& state) const {
    // FullScreenLevelScroll writes to the same object under other keys, so the two reports add up.
    nlohmann::json& out = state["levelSelect"];
    out["frontier"] = frontier_;
    out["gridOffset"] = contentX();
    out["gridNearest"] = CalculateNearestToMiddle();
    out["gridAlpha"] = canvasGroup ? canvasGroup->alpha : 1.0f;
    nlohmann::json looks = nlohmann::json::array();
    for (auto& b : buttonList)
        looks.push_back(b ? b->LookName() : "none");
    out["buttons"] = looks;
}
