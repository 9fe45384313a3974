/*
 * Builds a row of screen-sized pages for the holes from 0 up to the unlock frontier, keeping the
 * page of hole i at index i of listLevels. SetUp empties the row and fills it anew, while Refresh
 * and SetLevel only append pages that are lacking. AddElement makes each page and hands it to both
 * the base scroll list and listLevels, so one level number indexes both. Update then turns the
 * content's offset into a 0..1 position for the dots.
 */
#include "ui/lists/FullScreenLevelScroll.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/log/Log.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "progression/UnlockRule.h"
#include "ui/CanvasScalerScript.h"
#include "ui/lists/FullScreenLevelScrollElement.h"
#include "ui/lists/HorziontalScrollIndicator.h"

using QuillonStudio::Debug::Log;

CF_REGISTER_COMPONENT(FullScreenLevelScroll);

void FullScreenLevelScroll::Fields(platform::FieldVisitor& f) {
    SwipeScrollHorizontal::Fields(f);
    f.Field("elementPrefab", elementPrefab);
    f.Field("dots", dots);
    f.Field("buttonLisctForScrolls", buttonLisctForScrolls);
}

void FullScreenLevelScroll::Prepare() {
    buttonRects = buttonLisctForScrolls;
    // Pages made before a set-up (see EnsurePrepared) make way for the new
    // list instead of staying in the row as doubles.
    for (auto& element : listLevels)
        if (element)
            platform::Destroy(element->gameObject());
    listLevels.clear();
    // The base's elements are emptied along with listLevels, because SnapToElementInstant(level)
    // and listLevels[level] must mean the same page.
    SetElements({});
    // Screen pixels divided by the canvas scale give interface units: 1080 pixels at a scale of 2
    // become 540. This comes before any page is made, since AddElement copies this size to the
    // page.
    if (rectTransform)
        rectTransform->SetSizeDelta({static_cast<float>(platform::Screen::width()) / CanvasScalerScript::scaleFactor,
                                     static_cast<float>(platform::Screen::height()) / CanvasScalerScript::scaleFactor});
    // Without this flag, the EnsurePrepared inside AddElement would run Prepare again and wipe the
    // pages SetUp has just added.
    setUp_ = true;
}

void FullScreenLevelScroll::EnsurePrepared() {
    // A run that starts on a hole, or a splash not opened from the menu,
    // reaches the list before its set-up.
    if (!setUp_)
        Prepare();
}

void FullScreenLevelScroll::SetUp(int level, LevelCallback callback) {
    Prepare();
    const int n = UnlockRule::Frontier();
    Log::D("SetUp current" + std::to_string(n));
    // The frontier is itself a playable hole, so a frontier of 3 makes four pages, 0 to 3.
    for (int i = 0; i <= n; ++i)
        AddElement(i, callback);
    SnapToElementInstant(level);
}

// Callers pass listLevels.size() or count up from 0, which keeps index and level equal. On failure
// neither list changes, and the growing loops detect that by the unchanged size.
void FullScreenLevelScroll::AddElement(int level, LevelCallback callback) {
    EnsurePrepared();
    platform::GameObject* go = platform::SceneManager::InstantiatePrefab(elementPrefab, transform());
    auto* element = go ? go->GetComponent<FullScreenLevelScrollElement>() : nullptr;
    if (!element) {
        Log::E("FullScreenLevelScroll: no page prefab '" + elementPrefab + "'");
        return;
    }
    if (rectTransform)
        element->SetSize(rectTransform->size());
    AddElements(element);
    listLevels.emplace_back(element);
    go->SetActive(true);
    element->SetUp(level, std::move(callback));
}

// Appends pages up to the frontier: with 3 pages and a frontier of 4 it adds pages 3 and 4.
// Existing pages keep the callback they were made with.
void FullScreenLevelScroll::Refresh(LevelCallback callback) {
    EnsurePrepared();
    const int n = UnlockRule::Frontier();
    while (n >= static_cast<int>(listLevels.size())) {
        const size_t before = listLevels.size();
        AddElement(static_cast<int>(listLevels.size()), callback);
        // No page was added, so another pass would fail the same way and the loop would never end.
        if (listLevels.size() == before)
            return;
    }
}

void FullScreenLevelScroll::SetLevel(int level, LevelCallback callback, bool disableButton) {
    EnsurePrepared();
    Log::D("SET LEVEL");
    while (level >= static_cast<int>(listLevels.size())) {
        const size_t before = listLevels.size();
        AddElement(static_cast<int>(listLevels.size()), callback);
        if (listLevels.size() == before)
            break;
    }
    // Gives back the button that an earlier call may have disabled, so at most the target page
    // ends up without one.
    EnableAllButtons();
    SnapToElementInstant(level);
    if (disableButton && level >= 0 && level < static_cast<int>(listLevels.size()) && listLevels[static_cast<size_t>(level)])
        listLevels[static_cast<size_t>(level)]->EnableButton(false);
}

// pos is a fraction of the window's own height: 0 is the resting place, 1 is one full height up
// the y axis.
void FullScreenLevelScroll::SetPos(float pos) {
    if (rectTransform)
        rectTransform->SetAnchoredPosition({0.0f, rectTransform->size().y * pos});
}

void FullScreenLevelScroll::EnableAllButtons() {
    for (auto& element : listLevels)
        if (element)
            element->EnableButton(true);
}

// The content moves towards negative x as the list advances. With content 2000 wide and a window
// of 400 the span is 1600, so an offset of -800 gives 0.5.
float FullScreenLevelScroll::DotsPosition() const {
    const float contentWidth = content ? content->sizeDelta().x : 0.0f;
    const float span = contentWidth - windowWidth();
    if (span <= 0.0f)
        return 0.0f;
    // + 0 keeps an unmoved list at 0 rather than -0 in the report.
    return std::clamp(-contentX() / span, 0.0f, 1.0f) + 0.0f;
}

void FullScreenLevelScroll::Update() {
    // The base moves the content first, so the dots get this frame's position and not the last
    // one's.
    SwipeScrollHorizontal::Update();
    if (dots)
        dots->currentPos = DotsPosition();
}

void FullScreenLevelScroll::Report(nlohmann::json& state) const {
    nlohmann::json& out = state["levelSelect"];
    out["pages"] = listLevels.size();
    out["nearest"] = CalculateNearestToMiddle();
    out["dots"] = DotsPosition();
    out["pageOffset"] = contentX();
    nlohmann::json buttons = nlohmann::json::array();
    // A page that is gone still adds a false, so the array index stays the level number.
    for (auto& element : listLevels)
        buttons.push_back(element && element->buttonEnabled());
    out["playButtons"] = buttons;
}
