/*
 * Routes one finger between the paging row and the column of the page under it, and mirrors the
 * row's place in the indicator. HandleTouch stores the first touch, waits in IDLE until the
 * direction is clear, then stays HORIZONTAL or VERTICAL until the touch ends; the chosen side gets
 * the stored first touch before the current one, so it sees the gesture from its beginning. Arrow
 * keys page through ClickedIndex and, on the language page, choose a language. ShowSettingsPanel
 * activates the object, and Close deactivates it once the fade has called back.
 */
#include "ui/settings/SettingsPanel.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/ui/UiActions.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AnayliticManager.h"
#include "ui/lists/SettingsScrollIndicator.h"
#include "ui/settings/HighScoreListElement.h"
#include "ui/settings/LanguageSettings.h"
#include "ui/settings/SettingsHighScore.h"
#include "ui/settings/SettingsHorizontalScroll.h"
#include "ui/settings/SettingsHorizontalScrollElement.h"

using platform::Input;
using platform::KeyCode;
using platform::Touch;
using platform::TouchPhase;
using platform::Vector2;

CF_REGISTER_COMPONENT(SettingsPanel);
CF_UI_ACTION(SettingsPanel, Close);

void SettingsPanel::Fields(platform::FieldVisitor& f) {
    FadePanel::Fields(f);
    f.Field("indicator", indicator);
    f.Field("horizontalScroll", horizontalScroll);
    f.Field("settingsElements", settingsElements);
    f.Field("exitButt", exitButt);
}

const char* SettingsPanel::StateName(State state) {
    switch (state) {
    case State::HORIZONTAL:
        return "HORIZONTAL";
    case State::VERTICAL:
        return "VERTICAL";
    case State::IDLE:
        break;
    }
    return "IDLE";
}

void SettingsPanel::Awake() {
    // The first panel alive keeps the slot; a later one leaves it alone, and OnDestroy clears it
    // only for its holder.
    if (!instance)
        instance = this;
    // At 160 dpi this makes 24 pixels, so the finger travels the same physical distance whatever
    // the screen's density.
    threshold = platform::Screen::dpi() * THRESHOLD_INCH;
}

void SettingsPanel::OnDestroy() {
    if (instance.get() == this)
        instance = nullptr;
}

void SettingsPanel::Start() {
    if (!horizontalScroll)
        return;
    horizontalScroll->SetElements(settingsElements);
    horizontalScroll->SetButtons();
}

void SettingsPanel::OnEnable() {
    if (exitButt)
        exitButt->interactable = true;
}

void SettingsPanel::ShowSettingsPanel() {
    gameObject()->SetActive(true);
    SetEnabled(true);
    AnayliticManager::ReportScreenVisit(SCREEN_NAME);
}

void SettingsPanel::Close() {
    SetEnabled(false);
    // onClosed runs at once, before the fade has finished; the object goes inactive only in the
    // fade's callback. The exit button stays dead until OnEnable revives it.
    if (onClosed)
        onClosed();
    if (exitButt)
        exitButt->interactable = false;
    platform::GameObject* go = gameObject();
    FadeOutContent([go] { go->SetActive(false); });
}

void SettingsPanel::ClickedIndex(int id) {
    if (!horizontalScroll)
        return;
    SettingsHorizontalScroll* row = horizontalScroll.get();
    row->SnapToElement(id, [row] { row->unlockScroll(); }, true);
}

void SettingsPanel::Update() {
    // Only the first finger is followed. The indicator comes last, so it shows the row after this
    // frame's touches and keys.
    if (Input::touchCount() > 0)
        HandleTouch(Input::GetTouch(0));
    HandleKeys();
    if (indicator)
        indicator->currentPos = IndicatorPosition();
}

float SettingsPanel::IndicatorPosition() const {
    if (!horizontalScroll)
        return 0.0f;
    // Content 3000 wide in a window of 1000 leaves a span of 2000, so contentX -500 gives 0.25.
    // Content no wider than the window would mean dividing by zero or less, hence the early 0.
    const float span = horizontalScroll->GetContentSize().x - horizontalScroll->windowWidth();
    if (span <= 0.0f)
        return 0.0f;
    // + 0 keeps an unmoved row at 0 rather than -0 in the report.
    return std::clamp(-horizontalScroll->contentX() / span, 0.0f, 1.0f) + 0.0f;
}

int SettingsPanel::CurrentPage() const {
    return horizontalScroll ? horizontalScroll->CalculateNearestToMiddle() : 0;
}

SettingsHorizontalScrollElement* SettingsPanel::Page(int index) const {
    if (index < 0 || index >= static_cast<int>(settingsElements.size()))
        return nullptr;
    return dynamic_cast<SettingsHorizontalScrollElement*>(settingsElements[static_cast<size_t>(index)].get());
}

SettingsHorizontalScrollElement* SettingsPanel::PageAt(Vector2 screenPoint) const {
    for (size_t i = 0; i < settingsElements.size(); ++i) {
        SettingsHorizontalScrollElement* page = Page(static_cast<int>(i));
        if (page && page->IsInRect(screenPoint))
            return page;
    }
    return nullptr;
}

void SettingsPanel::GiveToRow(const Touch& touch) {
    if (horizontalScroll)
        horizontalScroll->HandleTouch(touch);
}

void SettingsPanel::GiveToPage(SettingsHorizontalScrollElement* page, const Touch& touch) {
    if (page)
        page->PassTouchToVertical(touch);
}

bool SettingsPanel::IsVerticalMove(Vector2 moved) {
    constexpr double kEdge = 1e-3;
    // Taking the absolute y folds up and down together, giving 0 to 180 degrees from the rightward
    // direction: (10, 10) gives 45 and is vertical, (-10, 1) gives about 174 and is not, and no
    // movement gives 0, also horizontal.
    const double degrees = std::atan2(std::fabs(static_cast<double>(moved.y)), static_cast<double>(moved.x)) *
                           180.0 / 3.14159265358979323846;
    return degrees > MIN_VERTICAL_ANGLE + kEdge && degrees < MAX_VERTICAL_ANGLE - kEdge;
}

void SettingsPanel::HandleTouch(const Touch& touch) {
    if (touch.phase == TouchPhase::Began) {
        // Nobody gets the first touch yet; it is kept for replay once the direction is known.
        remeberTouchBegan = touch;
        currentState = State::IDLE;
        verticalOwner_ = nullptr;
        return;
    }
    if (touch.phase == TouchPhase::Ended) {
        // A touch that ends while still IDLE goes to neither side.
        if (currentState == State::VERTICAL)
            GiveToPage(verticalOwner_, touch);
        else if (currentState == State::HORIZONTAL)
            GiveToRow(touch);
        currentState = State::IDLE;
        verticalOwner_ = nullptr;
        return;
    }
    if (currentState == State::HORIZONTAL) {
        GiveToRow(touch);
        return;
    }
    if (currentState == State::VERTICAL) {
        GiveToPage(verticalOwner_, touch);
        return;
    }
    // The page is looked up where the finger went down, not where it is now.
    SettingsHorizontalScrollElement* page = PageAt(remeberTouchBegan.position);
    const Vector2 moved = touch.position - remeberTouchBegan.position;
    const float distance = std::hypot(moved.x, moved.y);
    // Only a page with a column waits, and a distance equal to the threshold still counts as too
    // short. Other pages go on at once, even with no movement.
    if (page && page->hasVecticalList && distance <= threshold)
        return;
    const bool vertical = page && page->hasVecticalList && IsVerticalMove(moved);
    if (!vertical) {
        currentState = State::HORIZONTAL;
        GiveToRow(remeberTouchBegan);
        GiveToRow(touch);
        return;
    }
    currentState = State::VERTICAL;
    verticalOwner_ = page;
    GiveToPage(page, remeberTouchBegan);
    GiveToPage(page, touch);
}

void SettingsPanel::HandleKeys() {
    if (Input::GetKeyDown(KeyCode::Escape)) {
        Close();
        return;
    }
    const int page = CurrentPage();
    if (Input::GetKeyDown(KeyCode::RightArrow) && page + 1 < static_cast<int>(settingsElements.size()))
        ClickedIndex(page + 1);
    else if (Input::GetKeyDown(KeyCode::LeftArrow) && page > 0)
        ClickedIndex(page - 1);
    // Uses the page read before the arrows were handled, so a page change in this frame does not
    // shift the up and down keys to another page.
    auto* language = dynamic_cast<LanguageSettings*>(Page(page));
    if (!language)
        return;
    if (Input::GetKeyDown(KeyCode::DownArrow))
        language->ChooseNext(1);
    else if (Input::GetKeyDown(KeyCode::UpArrow))
        language->ChooseNext(-1);
}

void SettingsPanel::Report(nlohmann::json& state) const {
    nlohmann::json& out = state["settings"];
    out["open"] = gameObject()->activeInHierarchy() && enabled();
    out["page"] = CurrentPage();
    out["pages"] = settingsElements.size();
    out["routing"] = StateName(currentState);
    out["indicator"] = IndicatorPosition();
    nlohmann::json rows = nlohmann::json::array();
    for (size_t i = 0; i < settingsElements.size(); ++i) {
        auto* scores = dynamic_cast<SettingsHighScore*>(Page(static_cast<int>(i)));
        if (!scores)
            continue;
        for (auto& row : scores->scoreEleemnts)
            if (row)
                rows.push_back(row->Texts());
        // With several score pages the last one sets the total, while their rows all go into one
        // array.
        out["totalScore"] = scores->totalScore ? scores->totalScore->text : "";
    }
    out["highScores"] = rows;
}
