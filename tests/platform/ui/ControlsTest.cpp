/*
 * Checks sliders and buttons by sending pointer input through the fixture and reading the
 * control's state and callbacks. The slider test turns screen heights into values and watches the
 * fill, the handle and the change listener. The button tests cover calls bound by method name, the
 * listeners that follow them, and the tint for each state. Flags such as interactable are set
 * directly between inputs to show that the next input or frame respects them.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiActions.h"

using namespace platform;
using namespace uitest;

namespace {

// A scene script whose method a button is bound to.
class MenuScript : public Behaviour {
    CF_COMPONENT(MenuScript)
public:
    int opened = 0;
    void ShowMenu() { ++opened; }
};
// Makes the method reachable by the name "ShowMenu", which is how an onClickCalls entry refers to
// it.
CF_UI_ACTION(MenuScript, ShowMenu);

class ControlsTest : public ::testing::Test, public UiFixture {
public:
    void SetUp() override { canvas = MakeCanvas(); }
    Canvas* canvas = nullptr;
};

TEST_F(ControlsTest, ASliderFollowsPressAndDragAlongItsTrack) {
    // A vertical track 200 high at the centre, with a fill and a handle.
    UIImage* track = MakeImage(canvas, "track", {0, 0}, {40, 200});
    // The track is centred at y 540 and 200 high, so it runs from 440 to 640.
    Slider* slider = track->gameObject()->AddComponent<Slider>();
    RectTransform* fill = MakeRect(track, "fill", {0, 0}, {0, 0});
    RectTransform* handle = MakeRect(track, "handle", {0, 0}, {40, 10});
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->direction = Slider::Direction::BottomToTop;
    std::vector<float> seen;
    slider->onValueChanged.Add([&seen](float v) { seen.push_back(v); });

    // (490 - 440) / 200 = 0.25, and both the handle's centre and the top of the fill must follow
    // to y 490.
    Down({960, 440 + 50});  // a quarter up the track
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    EXPECT_NEAR(handle->screenRect().center().y, 490, 1e-3f);
    EXPECT_NEAR(fill->screenRect().yMax(), 490, 1e-3f);
    MoveTo({965, 440 + 150});  // drags at once, without a threshold
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    // Past the track's end at 640 the value stops at its maximum of 1.
    MoveTo({965, 900});
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    Up({965, 900});
    // The press and the two moves each notified once; the release at an unchanged position added
    // nothing.
    ASSERT_EQ(seen.size(), 3u);

    slider->wholeNumbers = true;
    slider->maxValue = 10;
    // With whole numbers 3.4 becomes 3, and the listener's count must stay at three.
    slider->SetValueWithoutNotify(3.4f);
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    EXPECT_EQ(seen.size(), 3u);
    slider->interactable = false;
    // On a live slider y 450 would give 10 / 200 of 10, or 0.5 before rounding, so a value still
    // at 3 shows that the press was ignored.
    Down({960, 450});
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
}

TEST_F(ControlsTest, ButtonsRunTheirBoundMethodsThenTheirListeners) {
    GameObject* menu = GameObject::Create("menu");
    MenuScript* script = menu->AddComponent<MenuScript>();
    Button* button = MakeImage(canvas, "open", {0, 0}, {100, 100})->gameObject()->AddComponent<Button>();
    std::vector<std::string> order;
    button->onClickCalls.push_back({script, "ShowMenu"});
    // A name with no bound method must not keep the listeners from running.
    button->onClickCalls.push_back({script, "NoSuchAction"});
    // The listener records what it sees when it runs: opened is already 1 if the bound method went
    // first. The order is compared after the first press alone, since a second press finds opened
    // at 2.
    button->onClick.Add(
        [&] { order.push_back(script->opened == 1 ? "listener after bound" : "listener first"); });
    Tap({960, 540});
    EXPECT_EQ(script->opened, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"listener after bound"}));

    // A press from code follows the same rule.
    button->Press();
    EXPECT_EQ(script->opened, 2);
    // The group sits on the canvas, above the button, and still has to stop a press made from
    // code.
    canvas->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
    button->Press();
    EXPECT_EQ(script->opened, 2);
}

TEST_F(ControlsTest, TheTintShowsPressedAndDisabledStates) {
    UIImage* image = MakeImage(canvas, "b", {0, 0}, {100, 100});
    Button* button = image->gameObject()->AddComponent<Button>();
    Frame();
    EXPECT_EQ(image->tint(), button->normalColor);
    Down({960, 540});
    EXPECT_EQ(image->tint(), button->pressedColor);
    Up({960, 540});
    EXPECT_EQ(image->tint(), button->normalColor);
    button->interactable = false;
    // The flag is a plain assignment, so a frame is run before the disabled tint is expected.
    Frame();
    EXPECT_EQ(image->tint(), button->disabledColor);
}

}  // namespace
