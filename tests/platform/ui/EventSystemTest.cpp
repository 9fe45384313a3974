/*
 * Checks how the event system picks the object under a pointer and carries a press through to a
 * click, a drag or a cancel. Each test starts with one button at the centre of a canvas and a
 * counter of its clicks. Tests then put layers, groups, masks or a second canvas in the way, send
 * input through the fixture, and compare the counter, the topmost raycast result and the touches
 * the game sees. DragProbe keeps the order of its callbacks, so drag tests can compare whole
 * sequences.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiTestSupport.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectMask2D.h"

using namespace platform;
using namespace uitest;

namespace {

// Records what the event system sends it.
class DragProbe : public Behaviour,
                  public IPointerDownHandler,
                  public IPointerUpHandler,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IEndDragHandler {
    CF_COMPONENT(DragProbe)
public:
    std::vector<std::string> log;
    // The sum of all drag deltas, which shows how much of the finger's movement was reported.
    Vector2 dragged;
    // The last drag position in the probe's own rectangle, converted from screen pixels.
    Vector2 lastLocal;
    void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
    void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(PointerEventData& e) override {
        log.push_back("drag");
        dragged += e.delta;
        GetComponent<RectTransform>()->ScreenPointToLocalPoint(e.position, lastLocal);
    }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
};

class EventSystemTest : public ::testing::Test, public UiFixture {
public:
    void SetUp() override {
        canvas = MakeCanvas();
        buttonImage = MakeImage(canvas, "button", {0, 0}, {200, 100});
        button = buttonImage->gameObject()->AddComponent<Button>();
        button->onClick.Add([this] { ++clicks; });
    }
    // A full-screen layer drawn over the button, inside a canvas group.
    CanvasGroup* Overlay(float alpha, bool blocks) {
        UIImage* cover = MakeImage(canvas, "overlay", {0, 0}, {});
        // The anchors reach the canvas corners, so the layer covers the screen without being given
        // a size in pixels.
        cover->rectTransform()->SetAnchors({0, 0}, {1, 1});
        CanvasGroup* g = cover->gameObject()->AddComponent<CanvasGroup>();
        g->alpha = alpha;
        g->blocksRaycasts = blocks;
        return g;
    }

    Canvas* canvas = nullptr;
    UIImage* buttonImage = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    // The button is 200 by 100 around this point, so it covers x 860 to 1060 and y 490 to 590.
    const Vector2 centre{960, 540};
};

// The overlay is drawn after the button and would take the touch, but its group lets rays through.
// The pointer still counts as over the interface, because the button is hit.
TEST_F(EventSystemTest, AButtonBelowANonBlockingGroupIsClicked) {
    Overlay(1.0f, false);
    Down(centre);
    EXPECT_TRUE(events->IsPointerOverGameObject(0));
    EXPECT_TRUE(button->isPressed());
    Up(centre);
    EXPECT_EQ(clicks, 1);
}

// Zero alpha hides the layer without letting touches through; blocksRaycasts alone decides that
// here.
TEST_F(EventSystemTest, AnInvisibleBlockingGroupConsumesTheTouch) {
    Overlay(0.0f, true);
    Down(centre);
    EXPECT_TRUE(events->IsPointerOverGameObject(0));
    EXPECT_EQ(EventSystem::RaycastTopmost(centre)->name, "overlay");
    // The game still sees the raw finger.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Up(centre);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->isPressed());
}

TEST_F(EventSystemTest, ATouchOutsideTheInterfaceGoesOnlyToTheGame) {
    Down({100, 100});
    EXPECT_FALSE(events->IsPointerOverGameObject(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 100));
    // The pointer itself is tracked even when it hits nothing; it just has no pressed object.
    EXPECT_EQ(events->pointer(0)->pointerPress.get(), nullptr);
    Up({100, 100});
    EXPECT_EQ(clicks, 0);
    // After the release the touch can still be read, now in its Ended phase.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(EventSystemTest, AClickCountsOnlyIfReleasedOverTheButtonWhileInteractable) {
    struct Case {
        const char* what;
        // Runs between press and release, so each case changes the state of a press that has
        // already begun.
        std::function<void(EventSystemTest&)> beforeRelease;
        Vector2 releaseAt;
        int clicks;
    };
    const Case cases[] = {
        {"plain", [](EventSystemTest&) {}, {960, 540}, 1},
        {"made non-interactable", [](EventSystemTest& t) { t.button->interactable = false; }, {960, 540}, 0},
        {"group made non-interactable",
         [](EventSystemTest& t) {
             t.button->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
         },
         {960, 540},
         0},
        {"released off the button", [](EventSystemTest&) {}, {960, 700}, 0},
        {"released on it after leaving",
         [](EventSystemTest& t) {
             // Leaving the button while holding does not give up the press: coming back to (1000,
             // 550), inside the button, still counts as a click.
             t.MoveTo({960, 700});
         },
         {1000, 550},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        button->interactable = true;
        // A group added by an earlier case would keep the button non-interactable, so it is
        // destroyed at once, before the next press.
        for (CanvasGroup* g : button->gameObject()->GetComponents<CanvasGroup>()) DestroyImmediate(g);
        clicks = 0;
        Down(centre);
        c.beforeRelease(*this);
        Up(c.releaseAt);
        // One more frame runs before counting, so a click that came late or twice would show up
        // too.
        Frame();
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(EventSystemTest, HigherSortingOrderIsOnTopAndADisabledCanvasTakesNothing) {
    // Order 5 puts this canvas above the fixture's one, although both cover the centre.
    Canvas* top = MakeCanvas("Top", 5);
    UIImage* cover = MakeImage(top, "cover", {0, 0}, {400, 400});
    EXPECT_EQ(EventSystem::RaycastTopmost(centre), cover->gameObject());
    top->SetEnabled(false);
    EXPECT_EQ(EventSystem::RaycastTopmost(centre), button->gameObject());
    top->SetEnabled(true);
    // At -1 the same canvas drops below the first one, so the button is hit again without any
    // change to the objects.
    top->sortingOrder = -1;
    EXPECT_EQ(EventSystem::RaycastTopmost(centre), button->gameObject());
    // Within a canvas, what is drawn later is on top; raycastTarget off lets touches through.
    UIImage* later = MakeImage(canvas, "later", {0, 0}, {50, 50});
    EXPECT_EQ(EventSystem::RaycastTopmost(centre), later->gameObject());
    later->raycastTarget = false;
    EXPECT_EQ(EventSystem::RaycastTopmost(centre), button->gameObject());
    // Inactive objects are not there at all.
    button->gameObject()->SetActive(false);
    // The button is inactive and the later image takes no rays, so the ray passes through the
    // upper canvas to the cover at order -1.
    EXPECT_EQ(EventSystem::RaycastTopmost(centre), cover->gameObject());
}

TEST_F(EventSystemTest, DragsStartAfterTheThresholdAndTakeThePressFromAButton) {
    // A scroll viewport that clips its content; the button sits in the content.
    RectTransform* viewport = MakeRect(canvas, "viewport", {0, -300}, {400, 200});
    viewport->gameObject()->AddComponent<RectMask2D>();
    viewport->gameObject()->AddComponent<UIImage>()->color = Color::clear();
    DragProbe* probe = viewport->gameObject()->AddComponent<DragProbe>();
    // The viewport is centred at (960, 240) and spans x 760 to 1160; the item is twice as wide and
    // spans 560 to 1360.
    UIImage* item = MakeImage(viewport, "item", {0, 0}, {800, 100});
    Button* itemButton = item->gameObject()->AddComponent<Button>();
    int itemClicks = 0;
    itemButton->onClick.Add([&itemClicks] { ++itemClicks; });

    // This is the viewport's centre, so offsets from it are also the probe's local coordinates.
    Vector2 start{960, 240};
    Down(start);
    EXPECT_TRUE(itemButton->isPressed());
    EXPECT_TRUE(probe->log.empty());  // the button took the press
    MoveTo(start + Vector2{5, 0});
    EXPECT_TRUE(probe->log.empty());  // still under the drag threshold
    // This move crosses the threshold and yields both "begin" and the first "drag".
    MoveTo(start + Vector2{30, 0});
    MoveTo(start + Vector2{50, 2});
    Up(start + Vector2{50, 2});
    EXPECT_EQ(probe->log, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
    // The first 5 pixels were spent below the threshold and are not reported: (30 - 5) + (50 - 30)
    // = 45 across, and 2 up.
    EXPECT_EQ(probe->dragged, Vector2(45, 2));
    EXPECT_NEAR(probe->lastLocal.x, 50, 1e-3f);
    EXPECT_NEAR(probe->lastLocal.y, 2, 1e-3f);
    // The finger is released over the item, yet no click follows, because the drag took the press
    // away from its button.
    EXPECT_EQ(itemClicks, 0);
    EXPECT_FALSE(itemButton->isPressed());

    // The item reaches past the viewport: out there it is clipped away.
    EXPECT_EQ(EventSystem::RaycastTopmost({960 + 300, 240}), nullptr);
    // x 1110 is inside the viewport's right edge at 1160, while the 1260 above is past it though
    // still within the item.
    EXPECT_EQ(EventSystem::RaycastTopmost({960 + 150, 240}), item->gameObject());
}

TEST_F(EventSystemTest, AFingerThatVanishesIsCancelledWithoutAClick) {
    Down(centre);
    EXPECT_TRUE(button->isPressed());
    // Losing focus stands for a finger that never sends its release; the press must end without a
    // click.
    InputEvent lost;
    lost.type = InputEventType::FocusLost;
    input->Push(lost);
    Frame();
    EXPECT_FALSE(button->isPressed());
    Frame();
    EXPECT_EQ(clicks, 0);
    // After the cancel the pointer's record is gone as well, so callers get null for that id.
    EXPECT_EQ(events->pointer(0), nullptr);
}

TEST_F(EventSystemTest, TheMouseHoverAndTheMouseAsPointerWhenItIsNoFinger) {
    input->Push(InputEvent::Mouse(InputEventType::PointerMove, 0, centre));
    Frame();
    // The id -1 asks about the mouse hover, while fingers are asked for by ids from 0.
    EXPECT_TRUE(events->IsPointerOverGameObject(-1));
    input->Push(InputEvent::Mouse(InputEventType::PointerMove, 0, {10, 10}));
    Frame();
    EXPECT_FALSE(events->IsPointerOverGameObject(-1));

    // With this off the mouse makes no touch for the game, but it must still press and click the
    // button.
    input->settings().touchFromMouse = false;
    input->Push(InputEvent::Mouse(InputEventType::PointerDown, 0, centre));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(button->isPressed());
    input->Push(InputEvent::Mouse(InputEventType::PointerUp, 0, centre));
    Frame();
    EXPECT_EQ(clicks, 1);
}

}  // namespace

// The hover of a resting mouse is not raycast every frame, but it follows
// every change under the pointer: the element switched off and on, moved
// away, the pointer moved onto it, a layer added over it.
TEST_F(EventSystemTest, TheHoverFollowsChangesUnderARestingMouse) {
    // Well outside the button's starting place, so the hover is lost when the button moves here
    // and the mouse stays at the centre.
    const Vector2 aside{1700, 900};
    struct Step {
        const char* what;
        std::function<void()> change;
        bool over;
    };
    // The steps build on each other: each starts from what the one before left. After "mouse moved
    // onto it" the mouse rests at aside, so moving the button back to the centre takes it away
    // from the pointer.
    const Step steps[] = {
        {"resting over the button", [] {}, true},
        {"button hidden", [this] { button->gameObject()->SetActive(false); }, false},
        {"button shown", [this] { button->gameObject()->SetActive(true); }, true},
        {"image disabled", [this] { buttonImage->SetEnabled(false); }, false},
        {"image enabled", [this] { buttonImage->SetEnabled(true); }, true},
        {"button moved away", [&] { buttonImage->rectTransform()->SetAnchoredPosition(aside - centre); }, false},
        {"mouse moved onto it", [&] { input->Push(InputEvent::Mouse(InputEventType::PointerMove, 0, aside)); }, true},
        {"button moved back", [this] { buttonImage->rectTransform()->SetAnchoredPosition({0, 0}); }, false},
        {"layer added over the screen", [this] { Overlay(1.0f, true); }, true},
    };
    // No frame is run here; the first step's Frame() takes in this move.
    input->Push(InputEvent::Mouse(InputEventType::PointerMove, 0, centre));
    for (const Step& step : steps) {
        step.change();
        Frame();
        Frame();  // a frame without changes keeps the answer
        EXPECT_EQ(events->IsPointerOverGameObject(-1), step.over) << step.what;
    }
}
