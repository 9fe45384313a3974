/*
 * Drives the animated menu buttons frame by frame and checks their scale, alpha, flags and
 * callbacks. The fixture builds each button in code on the shared canvas and sets its fields by
 * hand, so no scene file is involved. Calls that start an animation are followed by stepped
 * frames, and results are read both right after the call and once the animation has had time to
 * end. The callback counts matter as much as the visuals, because closing a whole button group
 * depends on its last button calling back.
 */
#include <algorithm>
#include <functional>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "support/LogCapture.h"
#include "ui/IngameButtons.h"
#include "ui/LevelSelectZoomButton.h"
#include "ui/OpenCloseMenuButton.h"
#include "ui/TweenFadeButtons.h"
#include "ui/TweenPos.h"
#include "ui/UiBaseFixture.h"

using namespace platform;

namespace {

class AnimatedButtonsTest : public UiBase {
protected:
    // Builds the button with its picture on a child object. The animations scale that child, so
    // Scale() reads the child's transform and not the root's, where the Button component sits.
    OpenCloseMenuButton* MakeOpenClose(Component* parent, const std::string& name) {
        RectTransform* rt = ui.MakeRect(parent, name, {}, {100, 100});
        rt->gameObject()->AddComponent<UIImage>();
        auto* b = rt->gameObject()->AddComponent<OpenCloseMenuButton>();
        b->button = rt->gameObject()->AddComponent<Button>();
        b->centerImage = ui.MakeImage(rt, "Centre", {}, {80, 80});
        return b;
    }
    // The offset of -100 and the active position of 10 differ from the rect's own position of 0,
    // so a show that failed to move the button to activePos would be noticed.
    TweenFadeButtons* MakeTween(Component* parent, const std::string& name) {
        RectTransform* rt = ui.MakeRect(parent, name, {0, 0}, {50, 50});
        auto* b = rt->gameObject()->AddComponent<TweenFadeButtons>();
        b->tween = rt->gameObject()->AddComponent<TweenPos>();
        b->canvasGroup = rt->gameObject()->AddComponent<CanvasGroup>();
        b->activePos = {10, 0};
        b->posOffset = {-100, 0};
        return b;
    }
    static float Scale(const OpenCloseMenuButton* b) { return b->centerImage->transform()->localScale().x; }
};

enum class Op { Show, Hide, ToActive, ToInactive };
enum class State { Hidden, Active, Inactive };

// Writes a resting state straight into the fields without starting an animation, so one button can
// serve every row of the table. The values match what a finished animation leaves: hidden is scale
// 0 with full alpha, and inactive is scale 0.8 with alpha 0.7.
void Put(OpenCloseMenuButton* b, State s) {
    b->isOpen = s != State::Hidden;
    b->isActive = s == State::Active;
    float scale = s == State::Hidden ? 0.0f : s == State::Active ? 1.0f : 0.8f;
    b->centerImage->transform()->SetLocalScale({scale, scale, 1});
    b->centerImage->color = s == State::Inactive ? Color::white().WithAlpha(0.7f) : Color::white();
    b->button->interactable = s == State::Active;
}

// The callbacks passed in capture a local counter by reference, so the caller has to let the
// animation end before that counter goes out of scope.
void Do(OpenCloseMenuButton* b, Op op, std::function<void()> cb) {
    switch (op) {
    case Op::Show: b->AnimateShow(cb); break;
    case Op::Hide: b->AnimateHide(cb); break;
    case Op::ToActive: b->AnimateToActive(cb); break;
    case Op::ToInactive: b->AnimateToInactive(cb); break;
    }
}

// Each row gives an operation, the state it starts from and what must follow. Operations that make
// no sense from a state, such as ToActive on a hidden button, still have to call back, but leave
// scale and alpha alone.
TEST_F(AnimatedButtonsTest, OpenCloseButtonOperationsByState) {
    struct Case {
        Op op;
        State from;
        bool runs;       // false: completes at once, scale untouched
        float peak;      // largest scale seen while it runs
        float endScale;
        float endAlpha;
        bool isOpen, isActive, interactable;
    };
    // A peak of 1.1 is the overshoot of the two-stage animations before they settle at 1. Hiding
    // an inactive button peaks at 1.0 although it rests at 0.8, so the hide passes through full
    // size and also brings alpha back to 1.
    const Case cases[] = {
        {Op::Show, State::Hidden, true, 1.1f, 1.0f, 1.0f, true, true, true},
        {Op::Show, State::Inactive, false, 0.8f, 0.8f, 0.7f, true, true, true},
        {Op::Hide, State::Active, true, 1.0f, 0.0f, 1.0f, false, false, false},
        {Op::Hide, State::Inactive, true, 1.0f, 0.0f, 1.0f, false, false, false},
        {Op::Hide, State::Hidden, false, 0.0f, 0.0f, 1.0f, false, false, false},
        {Op::ToActive, State::Inactive, true, 1.1f, 1.0f, 1.0f, true, true, true},
        {Op::ToActive, State::Active, false, 1.0f, 1.0f, 1.0f, true, true, true},
        {Op::ToActive, State::Hidden, false, 0.0f, 0.0f, 1.0f, false, false, false},
        {Op::ToInactive, State::Active, true, 1.0f, 0.8f, 0.7f, true, false, false},
        {Op::ToInactive, State::Inactive, false, 0.8f, 0.8f, 0.7f, true, false, false},
    };
    OpenCloseMenuButton* b = MakeOpenClose(canvas, "Button");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "op " << static_cast<int>(c.op) << " from " << static_cast<int>(c.from));
        Put(b, c.from);
        int calls = 0;
        Do(b, c.op, [&] { ++calls; });
        // A running animation must not have called back yet, while one that completes at once has
        // already done so. The flags below are also read before any frame passes: they change with
        // the call, not at the end of the animation.
        EXPECT_EQ(calls, c.runs ? 0 : 1);
        EXPECT_EQ(b->isOpen, c.isOpen);
        EXPECT_EQ(b->isActive, c.isActive);
        EXPECT_EQ(b->button->interactable, c.interactable);
        // Starting from the scale right after the call lets rows that run no frames report their
        // untouched scale as the peak.
        float peak = Scale(b);
        int framesToEnd = 0;
        // The limit of 60 frames is one second, well above the longest animation, so a stuck one
        // fails the checks below instead of hanging the test.
        for (int f = 0; f < 60 && b->isAnimating(); ++f) {
            ui.Frame();
            peak = std::max(peak, Scale(b));
            ++framesToEnd;
        }
        EXPECT_FLOAT_EQ(peak, c.peak);
        EXPECT_FLOAT_EQ(Scale(b), c.endScale);
        EXPECT_FLOAT_EQ(b->centerImage->color.a, c.endAlpha);
        EXPECT_EQ(calls, 1);
        if (c.runs) {
            // Two stages take 0.48 + 0.12 s, one stage 0.48 s.
            bool twoStages = c.op == Op::Show || c.op == Op::ToActive;
            // The tolerance is 2.5 frames. Two stages are 36 frames, so 34 to 38 pass; one stage
            // is 28.8 frames, so 27 to 31 pass.
            EXPECT_NEAR(framesToEnd / 60.0f, twoStages ? 0.6f : 0.48f, 2.5f / 60.0f);
        }
    }
}

// No frame passes between the two calls, so the second arrives while the open button's show is
// still running. It must not leave the button stuck at a partial scale.
TEST_F(AnimatedButtonsTest, ShowOnlyOpenAndActiveInOneFrameReachesFullSize) {
    RectTransform* group = ui.MakeRect(canvas, "Group", {}, {400, 100});
    auto* buttons = group->gameObject()->AddComponent<IngameButtons>();
    buttons->openButton = MakeOpenClose(group, "Open");
    buttons->closeButton = MakeOpenClose(group, "Close");
    buttons->buttons.emplace_back(MakeTween(group, "Row"));
    buttons->ShowOnlyOpen();
    buttons->SetOpenMenuButtonActive(true);
    Run(1.0f);
    EXPECT_FLOAT_EQ(Scale(buttons->openButton.get()), 1.0f);
    EXPECT_TRUE(buttons->openButton->isOpen && buttons->openButton->isActive);
    EXPECT_FALSE(buttons->closeButton->gameObject()->activeSelf());
    EXPECT_FALSE(buttons->buttons[0]->gameObject()->activeSelf());
}

// The group object is switched off from the last button's callback. If that button never calls
// back, as the zoom button and an inactive row button do not, the group stays active although its
// other buttons have closed.
TEST_F(AnimatedButtonsTest, CloseButtonsAllKeepsTheGroupWhenTheLastButtonDropsTheCallback) {
    struct Case {
        const char* name;
        bool zoomLast;
        bool lastInactive;
        bool groupActiveAfter;
    };
    const Case cases[] = {
        {"row button last", false, false, false},
        {"zoom button last", true, false, true},
        {"inactive row button last", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* group = ui.MakeRect(canvas, c.name, {}, {400, 100});
        auto* buttons = group->gameObject()->AddComponent<IngameButtons>();
        buttons->openButton = MakeOpenClose(group, "Open");
        buttons->closeButton = MakeOpenClose(group, "Close");
        buttons->buttons.emplace_back(MakeTween(group, "First"));
        if (c.zoomLast) {
            RectTransform* z = ui.MakeRect(group, "Zoom", {}, {50, 50});
            auto* zoom = z->gameObject()->AddComponent<LevelSelectZoomButton>();
            zoom->canvasGroup = z->gameObject()->AddComponent<CanvasGroup>();
            buttons->buttons.emplace_back(zoom);
        } else {
            buttons->buttons.emplace_back(MakeTween(group, "Last"));
        }
        buttons->ShowButtons();
        Run(1.5f);
        // Done after the show has finished, so that only the closing meets an inactive button.
        if (c.lastInactive)
            buttons->buttons.back()->gameObject()->SetActive(false);
        buttons->CloseButtonsAll();
        Run(1.5f);
        EXPECT_EQ(group->gameObject()->activeSelf(), c.groupActiveAfter);
        // Checked in the hierarchy, since these buttons may be off themselves or hidden by their
        // inactive group.
        EXPECT_FALSE(buttons->buttons[0]->gameObject()->activeInHierarchy());
        EXPECT_FALSE(buttons->closeButton->gameObject()->activeInHierarchy());
    }
}

TEST_F(AnimatedButtonsTest, TweenButtonSlidesInAndUnsupportedOperationsOnlyLog) {
    TweenFadeButtons* b = MakeTween(canvas, "Tween");
    int calls = 0;
    b->AnimateShow([&] { ++calls; });
    ui.Frame();
    EXPECT_LT(b->canvasGroup->alpha, 0.1f);
    Run(0.7f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(b->canvasGroup->alpha, 1.0f);
    EXPECT_EQ(b->GetComponent<RectTransform>()->anchoredPosition(), b->activePos);

    // Capture starts after the show, so the two expected lines come from the two unsupported calls
    // alone. Their callbacks are dropped, which is why the count stays at 1.
    testsupport::LogCapture errors;
    b->AnimateToActive([&] { ++calls; });
    b->AnimateToInactive([&] { ++calls; });
    Run(0.7f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(errors.lines.size(), 2u);
    EXPECT_EQ(b->canvasGroup->alpha, 1.0f);
}

TEST_F(AnimatedButtonsTest, ZoomArrowsTurnOverAndShowWaitsItsDelay) {
    RectTransform* z = ui.MakeRect(canvas, "Zoom", {}, {50, 50});
    auto* zoom = z->gameObject()->AddComponent<LevelSelectZoomButton>();
    zoom->canvasGroup = z->gameObject()->AddComponent<CanvasGroup>();
    zoom->arrows.emplace_back(ui.MakeImage(z, "Arrow", {}, {20, 20}));
    auto arrowScale = [&] { return zoom->arrows[0]->transform()->localScale().x; };
    int calls = 0;
    zoom->AnimateShow([&] { ++calls; });
    Run(0.5f);
    EXPECT_EQ(arrowScale(), 0.0f) << "the arrows wait 0.6 s";
    Run(1.0f);
    EXPECT_EQ(arrowScale(), 1.0f);
    EXPECT_EQ(zoom->canvasGroup->alpha, 1.0f);
    zoom->AnimateToInactive([&] { ++calls; });
    // The arrow turns from scale 1 to -1, so near the middle of the turn it is seen edge-on with a
    // scale close to 0.
    Run(0.35f);
    EXPECT_NEAR(arrowScale(), 0.0f, 0.1f);
    Run(0.5f);
    EXPECT_EQ(arrowScale(), -1.0f);
    EXPECT_EQ(calls, 0) << "the zoom button never calls back";
}

}  // namespace
