/*
 * Builds a canvas of lists, indicators, gauges and animated buttons by code and drives them each
 * frame. The Build methods run in Awake and collect the areas and controls they make in noSwipe_;
 * only then does Awake hand these to the two swipe lists. Start puts the widgets into their
 * opening state. Update forwards touches to the column, feeds the page position to the dots and
 * the title strip, and runs both gauges from the clock. Clicks end in Clicked, which keeps the
 * latest one for Report.
 */
#include "ui/testbed/TestListsBed.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Shape.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "ui/CanvasScalerScript.h"
#include "ui/CircleFill.h"
#include "ui/ColorConsts.h"
#include "ui/ColorLerbButton.h"
#include "ui/FadePanel.h"
#include "ui/HalfCircleFill.h"
#include "ui/IngameButtons.h"
#include "ui/LevelSelectZoomButton.h"
#include "ui/OpenCloseMenuButton.h"
#include "ui/TweenFadeButtons.h"
#include "ui/TweenPos.h"
#include "ui/lists/HorziontalScrollIndicator.h"
#include "ui/lists/SettingsScrollIndicator.h"
#include "ui/lists/VerticalScroll.h"
#include "ui/testbed/TestListElement.h"
#include "ui/testbed/TestSwipeList.h"

using namespace platform;

CF_REGISTER_COMPONENT(TestListsBed);

namespace {

const Vector2 kTopLeft{0.0f, 1.0f};
const Vector2 kBottomLeft{0.0f, 0.0f};
const Vector2 kListsCentre{0.5f, 0.5f};
const Color kWindow = Color::FromBytes(18, 30, 46, 230);
const Color kTile = Color::FromBytes(40, 62, 84);

// Anchor and pivot decide how pos reads: with both at the top left, {40, -40} puts the rect's
// corner 40 right of and 40 below the parent's corner. Both anchors share one point, so size is
// the full size.
RectTransform* MakeListsRect(Component* parent, const std::string& name, Vector2 anchor, Vector2 pivot, Vector2 pos,
                        Vector2 size) {
    GameObject* go = GameObject::Create(name);
    auto* rt = go->AddComponent<RectTransform>();
    go->transform()->SetParent(parent->transform(), false);
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition(pos);
    rt->SetSizeDelta(size);
    return rt;
}

UIImage* AddImage(Component* on, Color color, UISprite sprite = {}) {
    auto* image = on->gameObject()->AddComponent<UIImage>();
    image->color = color;
    image->sprite = std::move(sprite);
    return image;
}

RectTransform* Fill(Component* parent, const std::string& name) {
    RectTransform* rt = MakeListsRect(parent, name, kListsCentre, kListsCentre, {}, {});
    // Anchors spread over the parent's corners with a size delta of zero make the rect as large as
    // its parent, and it follows when the parent is resized.
    rt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    return rt;
}

Text* AddLabel(Component* parent, const std::string& text, int size, Color color = ColorConsts::darkWhite,
               TextAnchor alignment = TextAnchor::MiddleCenter) {
    // The text gets a child of its own, as the parent often carries an image already; it is no
    // raycast target, so a press falls through to what lies under it.
    auto* label = Fill(parent, "Label")->gameObject()->AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->alignment = alignment;
    label->raycastTarget = false;
    return label;
}

Button* MakeButton(Component* parent, const std::string& name, Vector2 pos, Vector2 size, Color color,
                   const std::string& text, std::function<void()> onClick) {
    RectTransform* rt = MakeListsRect(parent, name, kTopLeft, kTopLeft, pos, size);
    AddImage(rt, color, UISprite::FromShape(Shape::RoundedRect(size, 14.0f)));
    auto* button = rt->gameObject()->AddComponent<Button>();
    button->onClick.Add(std::move(onClick));
    if (!text.empty())
        AddLabel(rt, text, 30);
    return button;
}

UISprite Dot() {
    UISprite s = UISprite::FromShape(Shape::Circle(12.0f));
    s.frame = {40.0f, 40.0f};
    return s;
}

}  // namespace

void TestListsBed::Clicked(const std::string& what) {
    lastClick = what;
}

void TestListsBed::Awake() {
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScalerScript>();
    Component* canvas = root->transform();
    // All of these have to come before the loop below, which reads noSwipe_; a control built later
    // would not be kept clear of swipes.
    BuildPages(canvas);
    BuildColumn(canvas);
    BuildButtonRow(canvas);
    BuildPanel(canvas);
    BuildTabs(canvas);
    BuildMenuButtons(canvas);
    // Every list ignores touches that begin over another list or control.
    for (auto* list : {pages.get(), buttonRow.get()}) {
        // The list's own window is in noSwipe_ too and has to be left out, or no swipe could begin
        // on the list itself.
        for (auto& r : noSwipe_)
            if (r && r.get() != list->rectTransform.get())
                list->buttonRects.push_back(r);
    }
}

void TestListsBed::BuildPages(Component* canvas) {
    const Vector2 size{1100.0f, 540.0f};
    RectTransform* window = MakeListsRect(canvas, "Pages", kTopLeft, kTopLeft, {40.0f, -40.0f}, size);
    window->gameObject()->AddComponent<RectMask2D>();
    AddImage(window, kWindow);
    RectTransform* content = MakeListsRect(window, "Content", kTopLeft, kTopLeft, {}, {});
    pages = window->gameObject()->AddComponent<TestSwipeList>();
    // The button row uses the same class without this flag.
    pages->paging = true;
    pages->rectTransform = window;
    pages->content = content;
    for (int i = 0; i < PAGES; ++i) {
        RectTransform* page = MakeListsRect(canvas, "Page" + std::to_string(i + 1), kListsCentre, kListsCentre, {}, size);
        // Each page is a step lighter: green is 0.18 on the first and 0.24 on the second, with red
        // at 0.7 and blue at 1.3 times that. Blue stays below 1 up to the tenth page, where it is
        // 0.72 * 1.3 = 0.936.
        float shade = 0.18f + 0.06f * static_cast<float>(i);
        AddImage(page, Color(shade * 0.7f, shade, shade * 1.3f, 1.0f));
        AddLabel(page, "Page " + std::to_string(i + 1), 64);
        RectTransform* play = MakeListsRect(page, "Play", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 50.0f}, {260.0f, 90.0f});
        AddImage(play, ColorConsts::darkOrange, UISprite::FromShape(Shape::RoundedRect({260.0f, 90.0f}, 20.0f)));
        AddLabel(play, "Play", 40);
        auto* element = page->gameObject()->AddComponent<TestListElement>();
        element->index = i;
        element->buttonRect = play;
        // The index counts from 0 and the report from 1, so index 2 gives "page 3".
        element->onClick = [this](int n) { Clicked("page " + std::to_string(n + 1)); };
        pages->AddElements(element);
    }
    noSwipe_.emplace_back(window);

    // 40 + 1100 / 2 = 590 is the middle of the pages window, and -620 lies 40 below its lower edge
    // at -580.
    RectTransform* dotRow = MakeListsRect(canvas, "Dots", kTopLeft, kListsCentre, {40.0f + size.x / 2.0f, -620.0f}, {40.0f, 40.0f});
    RectTransform* row = MakeListsRect(dotRow, "Row", {0.0f, 0.5f}, {0.0f, 0.5f}, {}, {0.0f, 40.0f});
    RectTransform* dotTemplate = MakeListsRect(dotRow, "Dot", kListsCentre, kListsCentre, {}, {40.0f, 40.0f});
    AddImage(dotTemplate, Color::white(), Dot())->raycastTarget = false;
    dotTemplate->gameObject()->SetActive(false);
    dots = dotRow->gameObject()->AddComponent<HorziontalScrollIndicator>();
    dots->content = row;
    dots->dot = dotTemplate->gameObject()->GetComponent<UIImage>();
}

void TestListsBed::BuildColumn(Component* canvas) {
    RectTransform* stripWindow = MakeListsRect(canvas, "TitleStrip", kTopLeft, kTopLeft, {1240.0f, -40.0f}, {640.0f, 70.0f});
    stripWindow->gameObject()->AddComponent<RectMask2D>();
    RectTransform* titles = MakeListsRect(stripWindow, "Titles", {0.0f, 0.5f}, {0.0f, 0.5f}, {}, {0.0f, 70.0f});
    auto* layout = titles->gameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 40.0f;
    // The titles keep their own widths, and the fitter then makes the rect as wide as all of them
    // with the spacing; its width of 0 is only a start value.
    layout->childForceExpandWidth = false;
    titles->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    strip = stripWindow->gameObject()->AddComponent<SettingsScrollIndicator>();
    strip->content = titles;
    for (const char* name : {"Sound", "Scores", "Awards", "Credits", "Reset"}) {
        RectTransform* t = MakeListsRect(titles, name, kTopLeft, kTopLeft, {}, {100.0f, 70.0f});
        auto* text = t->gameObject()->AddComponent<Text>();
        text->text = name;
        text->fontSize = 44;
        text->color = ColorConsts::darkWhite;
        // Lets a title run past its rect instead of breaking into a second line.
        text->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
        text->alignment = TextAnchor::MiddleLeft;
        text->raycastTarget = false;
        strip->optionsList.emplace_back(text);
    }
    noSwipe_.emplace_back(stripWindow);

    // The strip ends at -110, so the column leaves a gap of 20 under it.
    RectTransform* window = MakeListsRect(canvas, "Column", kTopLeft, kTopLeft, {1240.0f, -130.0f}, {640.0f, 540.0f});
    window->gameObject()->AddComponent<RectMask2D>();
    AddImage(window, kWindow);
    RectTransform* content = MakeListsRect(window, "Content", kTopLeft, kTopLeft, {}, {});
    column = window->gameObject()->AddComponent<VerticalScroll>();
    column->rectTransform = window;
    column->content = content;
    std::vector<Ref<ScrollListElement>> rows;
    for (int i = 0; i < ROWS; ++i) {
        RectTransform* r = MakeListsRect(canvas, "Row" + std::to_string(i + 1), kListsCentre, kListsCentre, {}, {640.0f, 60.0f});
        // Odd indices take the tile colour and even ones a darker one, which gives stripes that
        // make scrolling visible.
        AddImage(r, i % 2 ? kTile : Color::FromBytes(30, 48, 66));
        AddLabel(r, "Row " + std::to_string(i + 1), 32, ColorConsts::darkWhite, TextAnchor::MiddleLeft);
        // No onClick is set, so a tap on a row leaves lastClick as it is.
        auto* element = r->gameObject()->AddComponent<TestListElement>();
        element->index = i;
        rows.emplace_back(element);
    }
    column->SetElements(rows);
    noSwipe_.emplace_back(window);
}

void TestListsBed::BuildButtonRow(Component* canvas) {
    RectTransform* window = MakeListsRect(canvas, "ButtonRow", kBottomLeft, kBottomLeft, {40.0f, 40.0f}, {1840.0f, 180.0f});
    window->gameObject()->AddComponent<RectMask2D>();
    AddImage(window, kWindow);
    RectTransform* content = MakeListsRect(window, "Content", kTopLeft, kTopLeft, {}, {});
    buttonRow = window->gameObject()->AddComponent<TestSwipeList>();
    buttonRow->rectTransform = window;
    buttonRow->content = content;
    for (int i = 0; i < BUTTONS; ++i) {
        // The cell is what the list lays out; the face inside leaves 12 free at each side and 15
        // above and below, which shows as gaps between the buttons.
        RectTransform* cell = MakeListsRect(canvas, "Button" + std::to_string(i + 1), kListsCentre, kListsCentre, {}, {200.0f, 180.0f});
        RectTransform* face = MakeListsRect(cell, "Face", kListsCentre, kListsCentre, {}, {176.0f, 150.0f});
        AddImage(face, i % 3 == 0 ? ColorConsts::lightBlue : kTile,
                 UISprite::FromShape(Shape::RoundedRect({176.0f, 150.0f}, 18.0f)));
        AddLabel(face, std::to_string(i + 1), 56);
        auto* element = cell->gameObject()->AddComponent<TestListElement>();
        element->index = i;
        element->buttonRect = face;
        element->onClick = [this](int n) { Clicked("button " + std::to_string(n + 1)); };
        buttonRow->AddElements(element);
    }
    noSwipe_.emplace_back(window);
}

void TestListsBed::BuildPanel(Component* canvas) {
    RectTransform* area = MakeListsRect(canvas, "FadePanel", kTopLeft, kTopLeft, {40.0f, -680.0f}, {760.0f, 140.0f});
    panel = area->gameObject()->AddComponent<FadePanel>();
    RectTransform* content = Fill(area, "Content");
    AddImage(content, Color::FromBytes(60, 44, 40), UISprite::FromShape(Shape::RoundedRect({760.0f, 140.0f}, 24.0f)));
    // The group sits on the content and not on the area, so the fade works on the content alone
    // and the area keeps its place in noSwipe_.
    panel->fadeContent = content->gameObject()->AddComponent<CanvasGroup>();
    AddLabel(content, "  A fading panel", 40, ColorConsts::darkWhite, TextAnchor::MiddleLeft);

    RectTransform* ring = MakeListsRect(content, "Circle", kTopLeft, kListsCentre, {520.0f, -70.0f}, {110.0f, 110.0f});
    auto* ringImage = AddImage(ring, ColorConsts::darkOrange, UISprite::FromShape(Shape::Circle(55.0f)));
    ringImage->type = ImageType::Filled;
    ringImage->fillMethod = FillMethod::Radial360;
    ringImage->fillClockwise = false;
    // Fill and knob both start at the bottom: the knob is placed 48 below the middle of its
    // holder, so turning the holder carries it round the rim.
    ringImage->fillOrigin = static_cast<int>(Origin360::Bottom);
    RectTransform* holder = MakeListsRect(ring, "Handle", kListsCentre, kListsCentre, {}, {110.0f, 110.0f});
    AddImage(MakeListsRect(holder, "Knob", kListsCentre, kListsCentre, {0.0f, -48.0f}, {18.0f, 18.0f}), Color::white(),
             UISprite::FromShape(Shape::Circle(9.0f)));
    circle = ring->gameObject()->AddComponent<CircleFill>();
    circle->circleFill = ringImage;
    circle->handleHolder = holder;

    // The volume gauge is the upper half of a disc turning about the middle
    // of its lower edge.
    RectTransform* half = MakeListsRect(content, "HalfCircle", kTopLeft, {0.5f, 0.0f}, {660.0f, -100.0f}, {120.0f, 60.0f});
    std::vector<Vector2> arc;
    // 25 points in steps of 7.5 degrees run from (60, 0) over (0, 60) to (-60, 0). The bound is
    // inclusive, or the last step would be cut off and the flat edge would slant.
    for (int k = 0; k <= 24; ++k) {
        float a = Mathf::PI * static_cast<float>(k) / 24.0f;
        arc.push_back({60.0f * std::cos(a), 60.0f * std::sin(a)});
    }
    auto* halfImage = AddImage(half, ColorConsts::lightBlue, UISprite::FromShape(Shape::Polygon(arc)));
    halfImage->type = ImageType::Filled;
    halfImage->fillMethod = FillMethod::Radial180;
    halfImage->fillOrigin = static_cast<int>(Origin180::Bottom);
    halfImage->fillClockwise = false;
    // Its middle lies on the middle of the gauge's lower edge, the point the gauge turns about, so
    // the knob 52 to the right moves on a circle when the holder turns.
    RectTransform* halfHolder = MakeListsRect(half, "Handle", {0.5f, 0.0f}, kListsCentre, {}, {120.0f, 120.0f});
    auto* knob = AddImage(MakeListsRect(halfHolder, "Knob", kListsCentre, kListsCentre, {52.0f, 0.0f}, {22.0f, 22.0f}),
                          Color::white(), UISprite::FromShape(Shape::Circle(11.0f)));
    halfCircle = half->gameObject()->AddComponent<HalfCircleFill>();
    halfCircle->circleFill = halfImage;
    halfCircle->handleHolder = halfHolder;
    halfCircle->handle = knob;
    halfCircle->withColorHandle = true;
    halfCircle->startColor = ColorConsts::lightBlue;
    halfCircle->endColor = ColorConsts::darkOrange;

    Button* fade = MakeButton(canvas, "FadeButton", {820.0f, -680.0f}, {300.0f, 64.0f}, ColorConsts::lightBlue,
                              "Fade", [this] {
                                  if (!panel)
                                      return;
                                  Clicked("fade");
                                  // The panel is asked at each click, so the button alternates
                                  // between fading out and in.
                                  if (panel->isVisible())
                                      panel->FadeOutContent(nullptr);
                                  else
                                      panel->FadeInContent(nullptr);
                              });
    noSwipe_.emplace_back(area);
    noSwipe_.emplace_back(fade->GetComponent<RectTransform>());
}

void TestListsBed::BuildTabs(Component* canvas) {
    for (int i = 0; i < 2; ++i) {
        // The tabs start at 820 and 975; with 145 each they leave a gap of 10 and end at 1120,
        // level with the fade button above.
        Button* b = MakeButton(canvas, i == 0 ? "TabGrid" : "TabPages", {820.0f + 155.0f * static_cast<float>(i), -756.0f},
                               {145.0f, 64.0f}, ColorConsts::lightBlue, i == 0 ? "Grid" : "Pages", [this, i] {
                                   Clicked(i == 0 ? "tab grid" : "tab pages");
                                   // tabs is read at the click and not when the lambda is made, so
                                   // the first tab's handler also reaches the second, which does
                                   // not exist yet at that point. i is captured by value and marks
                                   // the one tab to switch on.
                                   for (size_t k = 0; k < tabs.size(); ++k)
                                       if (tabs[k])
                                           tabs[k]->SetActiveState(static_cast<int>(k) == i);
                               });
        auto* tab = b->gameObject()->AddComponent<ColorLerbButton>();
        tab->button = b;
        tab->buttonImage = b->GetComponent<UIImage>();
        tabs.emplace_back(tab);
        noSwipe_.emplace_back(b->GetComponent<RectTransform>());
    }
}

void TestListsBed::BuildMenuButtons(Component* canvas) {
    RectTransform* area = MakeListsRect(canvas, "MenuButtons", kTopLeft, kTopLeft, {1240.0f, -690.0f}, {640.0f, 140.0f});
    menuButtons = area->gameObject()->AddComponent<IngameButtons>();
    // Captures the locals by reference, which holds because it runs only inside this method; the
    // click handlers passed in outlive it and so capture this alone.
    auto makeOpenClose = [&](const std::string& name, Color color, const std::string& label,
                             std::function<void()> onClick) {
        // Both buttons get the same place, so one covers the other unless just one is shown; Start
        // begins with ShowOnlyOpen.
        RectTransform* rt = MakeListsRect(area, name, kTopLeft, kListsCentre, {70.0f, -70.0f}, {120.0f, 120.0f});
        AddImage(rt, Color::white().WithAlpha(0.08f), UISprite::FromShape(Shape::Circle(60.0f)));
        auto* button = rt->gameObject()->AddComponent<Button>();
        button->onClick.Add(std::move(onClick));
        RectTransform* centre = MakeListsRect(rt, "Centre", kListsCentre, kListsCentre, {}, {104.0f, 104.0f});
        auto* centreImage = AddImage(centre, Color::white(), UISprite::FromShape(Shape::Circle(52.0f, color)));
        // The centre lies over the button's own image and must not take the press.
        centreImage->raycastTarget = false;
        AddLabel(centre, label, 52, ColorConsts::darkBlue);
        auto* b = rt->gameObject()->AddComponent<OpenCloseMenuButton>();
        b->button = button;
        b->centerImage = centreImage;
        return b;
    };
    menuButtons->openButton = makeOpenClose("OpenButton", ColorConsts::lightBlue, "+", [this] {
        Clicked("open");
        if (menuButtons)
            menuButtons->ShowButtons();
    });
    menuButtons->closeButton = makeOpenClose("CloseButton", ColorConsts::darkOrange, "x", [this] {
        Clicked("close");
        if (menuButtons)
            menuButtons->CloseButtons();
    });
    for (int i = 0; i < 3; ++i) {
        Vector2 pos{200.0f + 120.0f * static_cast<float>(i), -70.0f};
        RectTransform* rt = MakeListsRect(area, "Tween" + std::to_string(i + 1), kTopLeft, kListsCentre, pos, {100.0f, 100.0f});
        AddImage(rt, ColorConsts::lightBlue, UISprite::FromShape(Shape::RoundedRect({100.0f, 100.0f}, 24.0f)));
        AddLabel(rt, std::to_string(i + 1), 44, ColorConsts::darkBlue);
        auto* button = rt->gameObject()->AddComponent<Button>();
        button->onClick.Add([this, i] { Clicked("menu " + std::to_string(i + 1)); });
        auto* tween = rt->gameObject()->AddComponent<TweenPos>();
        auto* b = rt->gameObject()->AddComponent<TweenFadeButtons>();
        b->tween = tween;
        b->activePos = pos;
        // Place plus offset is the same for all three: 200 - 120, 320 - 240 and 440 - 360 all give
        // 80, so the offsets point back to one spot close to the open button at 70.
        b->posOffset = {-120.0f * static_cast<float>(i + 1), 0.0f};
        b->canvasGroup = rt->gameObject()->AddComponent<CanvasGroup>();
        menuButtons->buttons.emplace_back(b);
    }
    RectTransform* zoom = MakeListsRect(area, "Zoom", kTopLeft, kListsCentre, {570.0f, -70.0f}, {100.0f, 100.0f});
    AddImage(zoom, ColorConsts::darkOrange, UISprite::FromShape(Shape::RoundedRect({100.0f, 100.0f}, 24.0f)));
    auto* zoomClick = zoom->gameObject()->AddComponent<Button>();
    zoomButton = zoom->gameObject()->AddComponent<LevelSelectZoomButton>();
    zoomButton->canvasGroup = zoom->gameObject()->AddComponent<CanvasGroup>();
    for (float side : {-1.0f, 1.0f}) {
        // side mirrors the arrow: at -1 it stands 22 to the left with its tip at -15, at 1 it
        // stands 22 to the right with its tip at 15, so both point outwards.
        RectTransform* arrow = MakeListsRect(zoom, side < 0 ? "ArrowLeft" : "ArrowRight", kListsCentre, kListsCentre,
                                        {side * 22.0f, 0.0f}, {30.0f, 40.0f});
        auto* image = AddImage(arrow, ColorConsts::darkBlue,
                               UISprite::FromShape(Shape::Polygon({{-side * 15.0f, -20.0f}, {side * 15.0f, 0.0f}, {-side * 15.0f, 20.0f}})));
        image->raycastTarget = false;
        zoomButton->arrows.emplace_back(image);
    }
    zoomClick->onClick.Add([this] {
        Clicked("zoom");
        // The flag flips even when the button is gone; true plays the change to inactive and false
        // the way back.
        zoomedIn_ = !zoomedIn_;
        if (!zoomButton)
            return;
        if (zoomedIn_)
            zoomButton->AnimateToInactive(nullptr);
        else
            zoomButton->AnimateToActive(nullptr);
    });
    menuButtons->buttons.emplace_back(zoomButton.get());
    noSwipe_.emplace_back(area);
}

void TestListsBed::Start() {
    if (dots)
        dots->Rebuild(PAGES);
    if (panel)
        panel->FadeInContentInstant();
    if (menuButtons)
        menuButtons->ShowOnlyOpen();
    // Only the first tab is set; the second keeps the state it was made with until a tab is
    // clicked.
    if (!tabs.empty() && tabs[0])
        tabs[0]->SetActiveState(true);
}

float TestListsBed::PagePosition() const {
    if (!pages || !pages->content)
        return 0.0f;
    // With content 3300 wide and a window of 1100 the span is 2200, so contentX -1100 gives 0.5.
    // Content that fits the window has no span and counts as 0, which also avoids a division by
    // zero.
    float span = pages->content->sizeDelta().x - pages->windowWidth();
    return span > 0.0f ? std::clamp(-pages->contentX() / span, 0.0f, 1.0f) : 0.0f;
}

void TestListsBed::Update() {
    // The column reads no touches itself: it gets the ones that begin on it.
    if (column && Input::touchCount() > 0) {
        Touch t = Input::GetTouch(0);
        // Decided once when the finger goes down and then kept, so a drag that leaves the column
        // still reaches it and one that wanders in does not.
        if (t.phase == TouchPhase::Began)
            columnTouch_ = column->rectTransform && column->rectTransform->ContainsScreenPoint(t.position);
        if (columnTouch_)
            column->HandleTouch(t);
        // Cleared after the column has got the last touch, so it can finish its scroll.
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)
            columnTouch_ = false;
    }
    float p = PagePosition();
    // Dots and strip get the same 0 to 1 value, whatever their number of entries.
    if (dots)
        dots->currentPos = p;
    if (strip)
        strip->currentPos = p;
    // The gauges run round every four seconds.
    float share = std::fmod(Time::time() / 4.0f, 1.0f);
    // At 5 seconds the share is 0.25; it climbs towards 1 and drops back to 0 without reaching it.
    if (circle)
        circle->SetUp(share);
    if (halfCircle)
        halfCircle->SetUp(share);
}

void TestListsBed::Report(nlohmann::json& state) const {
    nlohmann::json ui;
    ui["scaleFactor"] = CanvasScalerScript::scaleFactor;
    // A part that is gone leaves out its key, so readers must allow for missing entries.
    if (pages)
        ui["pages"] = {{"offset", pages->contentX()}, {"nearest", pages->CalculateNearestToMiddle()}};
    if (buttonRow)
        ui["buttons"] = {{"offset", buttonRow->contentX()}, {"nearest", buttonRow->CalculateNearestToMiddle()}};
    if (column)
        ui["column"] = {{"offset", column->contentY()}};
    ui["lastClick"] = lastClick;
    nlohmann::json scales = nlohmann::json::array();
    // Bounded by both counts, as the list may hold more dots than are visible. An empty reference
    // is skipped, so the array can be shorter than the number of visible dots.
    if (dots)
        for (int i = 0; i < dots->visibleDots() && i < static_cast<int>(dots->dotsList.size()); ++i)
            if (dots->dotsList[static_cast<size_t>(i)])
                scales.push_back(dots->dotsList[static_cast<size_t>(i)]->transform()->localScale().x);
    ui["dotScales"] = scales;
    if (strip && strip->content)
        ui["stripOffset"] = strip->content->anchoredPosition().x;
    if (panel && panel->fadeContent)
        ui["panel"] = {{"visible", panel->isVisible()}, {"alpha", panel->fadeContent->alpha}};
    if (menuButtons && menuButtons->openButton)
        ui["openButton"] = {{"isOpen", menuButtons->openButton->isOpen},
                            {"isActive", menuButtons->openButton->isActive}};
    state["ui"] = ui;
}
