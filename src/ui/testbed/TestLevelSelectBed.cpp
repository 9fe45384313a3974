/*
 * Builds a canvas by code with a switch button, a status line, the level grid and the level pages,
 * then shows one of the two lists at a time. Awake creates the objects, and Start hands both lists
 * their callbacks before either is shown. A grid tap stores the level, moves the pages to it and
 * shows them; a pick on the pages only records the level. Each of these steps ends in
 * UpdateStatus, and Report gives out the same shown list and last click.
 */
#include "ui/testbed/TestLevelSelectBed.h"

#include <nlohmann/json.hpp>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/InputScript.h"
#include "platform/render/Shape.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "ui/CanvasScalerScript.h"
#include "ui/ColorConsts.h"
#include "ui/lists/FullScreenLevelScroll.h"
#include "ui/lists/HorziontalScrollIndicator.h"
#include "ui/lists/SelectLevelScroll.h"
#include "ui/lists/SelectLevelButton.h"

using namespace platform;

CF_REGISTER_COMPONENT(TestLevelSelectBed);

namespace {

const Vector2 kCentre{0.5f, 0.5f};

RectTransform* MakeRect(Component* parent, const std::string& name, Vector2 anchor, Vector2 pivot, Vector2 pos,
                        Vector2 size) {
    GameObject* go = GameObject::Create(name);
    auto* rt = go->AddComponent<RectTransform>();
    go->transform()->SetParent(parent->transform(), false);
    // Both anchors share one point, so the size delta below is the full size of the rect.
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    return rt;
}

Text* AddText(Component* on, const std::string& text, int size, TextAnchor alignment) {
    auto* t = on->gameObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = ColorConsts::darkWhite;
    t->alignment = alignment;
    t->raycastTarget = false;
    return t;
}

}  // namespace

void TestLevelSelectBed::Fields(FieldVisitor& f) {
    f.Field("show", show);
}

void TestLevelSelectBed::Awake() {
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScalerScript>();
    Component* canvas = root->transform();
    // The switch comes first because it fills noSwipe_, which the two lists copy while they are
    // built.
    BuildToggle(canvas);
    BuildGrid(canvas);
    BuildPages(canvas);
}

void TestLevelSelectBed::BuildToggle(Component* canvas) {
    const Vector2 size{300.0f, 90.0f};
    RectTransform* rt = MakeRect(canvas, "Switch", {0.0f, 1.0f}, {0.0f, 1.0f}, {30.0f, -30.0f}, size);
    auto* image = rt->gameObject()->AddComponent<UIImage>();
    image->color = ColorConsts::darkOrange;
    image->sprite = UISprite::FromShape(Shape::RoundedRect(size, 20.0f));
    auto* button = rt->gameObject()->AddComponent<Button>();
    // showingPages_ is read at the click, so one button toggles both ways.
    button->onClick.Add([this] {
        if (showingPages_)
            ShowGrid();
        else
            ShowPages();
    });
    RectTransform* label = MakeRect(rt, "Label", kCentre, kCentre, {}, size);
    AddText(label, "Grid / Pages", 34, TextAnchor::MiddleCenter);
    // The lists must not take a press on the switch as the start of a swipe.
    noSwipe_.emplace_back(rt);

    RectTransform* line = MakeRect(canvas, "Status", {1.0f, 1.0f}, {1.0f, 1.0f}, {-30.0f, -30.0f}, {1200.0f, 60.0f});
    status = AddText(line, "", 30, TextAnchor::MiddleRight);
}

void TestLevelSelectBed::BuildGrid(Component* canvas) {
    RectTransform* window = MakeRect(canvas, "LevelGrid", kCentre, kCentre, {}, {1920.0f, 1080.0f});
    RectTransform* content = MakeRect(window, "Content", kCentre, kCentre, {}, {});
    window->gameObject()->AddComponent<CanvasGroup>();
    grid = window->gameObject()->AddComponent<SelectLevelScroll>();
    grid->rectTransform = window;
    grid->content = content;
    // The group must already be on the window, or GetComponent would find none.
    grid->canvasGroup = window->gameObject()->GetComponent<CanvasGroup>();
    grid->buttonLisctForScrolls = noSwipe_;
    // Both lists start hidden: a shown list reads every touch.
    window->gameObject()->SetActive(false);
}

void TestLevelSelectBed::BuildPages(Component* canvas) {
    RectTransform* window = MakeRect(canvas, "LevelPages", kCentre, kCentre, {}, {1920.0f, 1080.0f});
    window->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = MakeRect(window, "Content", kCentre, kCentre, {}, {});
    pages = window->gameObject()->AddComponent<FullScreenLevelScroll>();
    pages->rectTransform = window;
    pages->content = content;
    pages->buttonLisctForScrolls = noSwipe_;

    RectTransform* dotRow = MakeRect(window, "Dots", {0.5f, 0.0f}, kCentre, {0.0f, 50.0f}, {40.0f, 40.0f});
    RectTransform* row = MakeRect(dotRow, "Row", {0.0f, 0.5f}, {0.0f, 0.5f}, {}, {0.0f, 40.0f});
    RectTransform* dotTemplate = MakeRect(dotRow, "Dot", kCentre, kCentre, {}, {40.0f, 40.0f});
    auto* dot = dotTemplate->gameObject()->AddComponent<UIImage>();
    UISprite sprite = UISprite::FromShape(Shape::Circle(12.0f));
    // The frame matches the 40 by 40 rect of the template, so the small circle keeps empty space
    // around it.
    sprite.frame = {40.0f, 40.0f};
    dot->sprite = sprite;
    dot->raycastTarget = false;
    // The template is switched off, so it does not show as an extra dot beside the row.
    dotTemplate->gameObject()->SetActive(false);
    dots = dotRow->gameObject()->AddComponent<HorziontalScrollIndicator>();
    dots->content = row;
    dots->dot = dot;
    pages->dots = dots;
    window->gameObject()->SetActive(false);
}

void TestLevelSelectBed::Start() {
    grid->SetUp([this](int level) { OnScrollElementSelected(level); });
    pages->SetUp(0, [this](int level) { OnLevelSelect(level); });
    InputScript::RegisterCondition("level_pages_shown", [this] { return showingPages_; }, this);
    // Any value other than pages, an empty one included, shows the grid.
    if (show == "pages")
        ShowPages();
    else
        ShowGrid();
}

void TestLevelSelectBed::ShowGrid() {
    // Set before the lists change, since UpdateStatus and the script condition read it.
    showingPages_ = false;
    // The other list goes off before this one comes on, so the two never read the same touch.
    pages->gameObject()->SetActive(false);
    grid->gameObject()->SetActive(true);
    grid->Refresh();
    grid->FadeIn();
    UpdateStatus();
}

void TestLevelSelectBed::ShowPages() {
    showingPages_ = true;
    grid->gameObject()->SetActive(false);
    // The pages are refreshed while still inactive, whereas the grid is activated first and then
    // refreshed and faded in.
    pages->Refresh([this](int level) { OnLevelSelect(level); });
    pages->gameObject()->SetActive(true);
    UpdateStatus();
}

void TestLevelSelectBed::OnScrollElementSelected(int level) {
    selectedLevel = level;
    // lastClick has to be set before ShowPages, which writes the status line: picking 4 with a
    // frontier of 7 gives "pages  frontier 7  last: grid 4".
    lastClick = "grid " + std::to_string(level);
    pages->SetLevel(level, [this](int l) { OnLevelSelect(l); }, false);
    ShowPages();
}

void TestLevelSelectBed::OnLevelSelect(int level) {
    // The shown list stays as it is; no level is loaded from here.
    playedLevel = level;
    lastClick = "play " + std::to_string(level);
    UpdateStatus();
}

void TestLevelSelectBed::UpdateStatus() {
    if (!status)
        return;
    std::string text = showingPages_ ? "pages" : "grid";
    text += "  frontier " + std::to_string(grid ? grid->frontier() : 0);
    if (!lastClick.empty())
        text += "  last: " + lastClick;
    status->text = text;
}

void TestLevelSelectBed::Report(nlohmann::json& state) const {
    nlohmann::json& out = state["levelSelect"];
    out["shown"] = showingPages_ ? "pages" : "grid";
    out["lastClick"] = lastClick;
    // Both levels stay -1 until something has been picked.
    out["selectedLevel"] = selectedLevel;
    out["playedLevel"] = playedLevel;
    out["scaleFactor"] = CanvasScalerScript::scaleFactor;
}
