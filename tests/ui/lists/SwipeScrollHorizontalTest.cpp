/*
 * Checks how a horizontal list turns touches, flings, snaps and wheel turns into a content offset.
 * The offset gets smaller as later elements come into view: in a paging list with pages of 400,
 * page 1 rests at -400. Most tests make a list, send input, run enough frames for the motion to
 * end, and compare the offset and the recorded clicks. Lists are built at the same place on the
 * screen, so a test that makes several switches each one off before the next.
 */
#include <cmath>

#include "platform/ui/RectTransform.h"
#include "support/LogCapture.h"
#include "ui/lists/ListFixture.h"

using namespace platform;
using QuillonStudio::Debug::LogLevel;

namespace {

class SwipeTest : public ListTest {
protected:
    // Sets the offset directly, without a touch, so no drag or snap is started.
    static void Place(TestSwipeList* list, float x) { list->content->SetAnchoredPosition({x, 0}); }
};

TEST_F(SwipeTest, LayoutPutsElementsEdgeToEdgeAndFindsTheMiddleOne) {
    TestSwipeList* list = MakeList(false, 4, 100);
    // Element centres lie at 50, 150, 250 and 350 from the content's left edge, which makes the
    // content 400 wide.
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(list->elements[static_cast<size_t>(i)]->GetPosition().x, 50.0f + 100.0f * static_cast<float>(i));
    EXPECT_FLOAT_EQ(list->content->sizeDelta().x, 400.0f);
    struct Case {
        float x;
        int nearest;
    };
    // The middle of the window is x = 200; a tie goes to the lower index.
    for (Case c : {Case{0, 1}, Case{-100, 2}, Case{-1000, 3}, Case{500, 0}, Case{-49, 2}, Case{49, 1}}) {
        // The window's middle lies over content position 200 - x. For x = 0 that is 200, midway
        // between the centres 150 and 250, so index 1 wins; for x = -49 it is 249, nearest to 250,
        // so index 2. Far outside the content the end elements win.
        Place(list, c.x);
        EXPECT_EQ(list->CalculateNearestToMiddle(), c.nearest) << "x " << c.x;
    }
}

TEST_F(SwipeTest, TapsAndDrags) {
    struct Case {
        const char* name;
        bool paging;
        float startX;
        Vector2 moveBy;  // in one frame, then released there
        float xWhileHeld;
        float xAfter;
        int clicked;  // -1: none
    };
    // The threshold is 14.4 px, so 10 px is still a tap and 30 px is a drag. In the first case the
    // finger is 40 into the window and the content is at -150, so it touches content position 190,
    // inside page 0. The window's middle is over 350, nearer to page 0's centre at 200 than to
    // page 1's at 600, so the list settles at 0.
    const Case cases[] = {
        {"a tap clicks and a paging list settles", true, -150, {0, 0}, -150, 0, 0},
        {"below the threshold: still a tap", true, 0, {10, 0}, 0, 0, 0},
        {"above the threshold: follows the finger", false, 0, {30, 0}, 30, 30, -1},
        {"vertical movement never moves the list", false, 0, {0, 60}, 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSwipeList* list = MakeList(c.paging, 3, c.paging ? W : 100);
        Place(list, c.startX);
        // The vector is shared by all cases, so clicks of the case before must go.
        clicks.clear();
        testsupport::LogCapture debug(LogLevel::Debug);
        Vector2 at{800, 540};
        ui.Down(at);
        // A case without movement sends no move event at all, only down and up.
        if (c.moveBy != Vector2{})
            ui.MoveTo(at + c.moveBy);
        EXPECT_FLOAT_EQ(list->contentX(), c.xWhileHeld);
        // Held still until the finger's measured speed is zero.
        for (int i = 0; i < 12; ++i)
            ui.Frame();
        // Released where it was held, so the release adds no movement that could count as a fling.
        ui.Up(at + c.moveBy);
        Run(1.0f);
        EXPECT_FLOAT_EQ(list->contentX(), c.xAfter);
        if (c.clicked < 0) {
            EXPECT_TRUE(clicks.empty());
        } else {
            EXPECT_EQ(clicks, std::vector<int>{c.clicked});
            // The logged point is where the finger went up: x is 810 in the case that moves by 10.
            EXPECT_TRUE(debug.Contains("Clicked! (" + std::to_string(static_cast<int>(at.x + c.moveBy.x)) + ".0, 540.0)"));
        }
        // Left active, this list would receive the touches meant for the next case's list.
        list->gameObject()->SetActive(false);
    }
}

TEST_F(SwipeTest, Releases) {
    struct Case {
        const char* name;
        bool paging;
        Vector2 step;
        int frames;
        float settle;  // where the list ends
    };
    // The slow page drag covers 40 px at 300 px/s and returns to 0; the fast one covers 240 px at
    // 3600 px/s and goes on to -400. For the regular list, W / 2 - 50 = 150 puts the centre of
    // element 0 in the middle of the window.
    const Case cases[] = {
        {"a slow release snaps back to the page", true, {-5, 0}, 8, 0},
        {"a fast release pages forward", true, {-60, 0}, 4, -W},
        {"a regular list flung past its start springs back", false, {30, 0}, 6, W / 2 - 50},
        {"a slow drag of a regular list stays", false, {-5, 0}, 10, -50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSwipeList* list = MakeList(c.paging, c.paging ? 3 : 10, c.paging ? W : 100);
        Drag({1000, 540}, c.step, c.frames);
        Run(2.5f);
        EXPECT_FLOAT_EQ(list->contentX(), c.settle);
        EXPECT_FALSE(list->isSnapping());
        EXPECT_TRUE(clicks.empty());
        list->gameObject()->SetActive(false);
    }
}

TEST_F(SwipeTest, PagingFlingAt1500RunsAt4000AndStopsOnTheBoundary) {
    TestSwipeList* list = MakeList(true, 3, W);
    // 25 px a frame at 60 frames a second: 1500 px/s to the left.
    Drag({1000, 540}, {-25, 0}, 6, false);
    // Six frames of 25 px. The finger is still down here, so the offset is the drag alone.
    EXPECT_FLOAT_EQ(list->contentX(), -150.0f);
    ui.Up(last);
    // The fling's first step is taken in the frame of the release.
    EXPECT_NEAR(list->contentX(), -150.0f - 4000.0f / 60.0f, 0.01f);
    float previous = list->contentX();
    // After the first step about 183 px are left, under three more frames at 4000 px/s. The other
    // frames would show a list that overshoots or swings back.
    for (int f = 0; f < 60; ++f) {
        ui.Frame();
        EXPECT_LE(list->contentX(), previous) << "never back";
        EXPECT_GE(list->contentX(), -W) << "never past the boundary";
        previous = list->contentX();
    }
    // Compared exactly, without a float tolerance: the list has to land on the boundary itself.
    EXPECT_EQ(list->contentX(), -W);
    EXPECT_EQ(list->CalculateNearestToMiddle(), 1);
}

TEST_F(SwipeTest, PagingFlingInAWindowNarrowerThanOneUnitUsesPageZero) {
    TestSwipeList* list = MakeList(true, 3, 0.5f, 0.5f);
    // The window covers only 959.75 to 960.25, so the finger has to go down at 960 to be inside
    // it.
    Drag({960, 540}, {-60, 0}, 4);
    Run(2.0f);
    EXPECT_TRUE(std::isfinite(list->contentX()));
    EXPECT_FALSE(list->isSnapping());
}

TEST_F(SwipeTest, ATouchBegunOnANoSwipeRectangleIsForgottenWhenItEnds) {
    TestSwipeList* list = MakeList(false, 10, 100);
    // This rectangle covers screen x 760 to 860. The first drag starts inside it at 810 and leaves
    // it, which shows that the starting point decides for the whole touch.
    list->buttonRects.emplace_back(ui.MakeRect(canvas, "Over", {-150, 0}, {100, H}));
    Drag({810, 540}, {40, 0}, 8);
    EXPECT_EQ(list->contentX(), 0.0f);
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(list->ignoreCurrentTouch);
    // A new touch that starts outside the rectangle moves the list by its full 50 px.
    Drag({1100, 540}, {-5, 0}, 10);
    EXPECT_EQ(list->contentX(), -50.0f);
}

TEST_F(SwipeTest, ABlockedListStaysStillUntilUnlocked) {
    TestSwipeList* list = MakeList(true, 3, W);
    list->gameObject()->name = "Pages";
    // Made before the snap, because the messages are expected as soon as the call returns.
    testsupport::LogCapture debug(LogLevel::Debug);
    int calls = 0;
    // The last argument locks scrolling. The callback has to run exactly once, and the list stays
    // locked after the snap has ended.
    list->SnapToElement(1, [&] { ++calls; }, true);
    EXPECT_TRUE(debug.Contains("SNAP TO ELEMENT"));
    EXPECT_TRUE(debug.Contains(" SCROLL LOCK True namePages"));
    Run(0.9f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(list->contentX(), -W);
    // Another snap without the lock does not lift it.
    list->SnapToElement(1, nullptr, false);
    Run(0.9f);
    // The same drag turns a page once the list is unlocked; here it must neither move the list nor
    // click.
    Drag({1000, 540}, {-60, 0}, 4);
    Run(1.5f);
    EXPECT_EQ(list->contentX(), -W);
    EXPECT_TRUE(clicks.empty());
    list->unlockScroll();
    Drag({1000, 540}, {-60, 0}, 4);
    Run(1.5f);
    EXPECT_EQ(list->contentX(), -2 * W);
}

TEST_F(SwipeTest, SnapsClampTheirIndexAndRunOnAnEmptyList) {
    TestSwipeList* list = MakeList(false, 10, 100);
    // Index 99 is clamped to 9, whose centre is at 950, so the offset is 200 - 950 = -750. Index
    // -3 is clamped to 0, which gives 200 - 50 = 150.
    list->SnapToElementInstant(99);
    EXPECT_FLOAT_EQ(list->contentX(), W / 2 - 950);
    list->SnapToElementInstant(-3);
    EXPECT_FLOAT_EQ(list->contentX(), W / 2 - 50);
    list->SnapToElement(42, nullptr, false);
    Run(1.0f);
    EXPECT_FLOAT_EQ(list->contentX(), W / 2 - 950);
    list->gameObject()->SetActive(false);

    TestSwipeList* empty = MakeList(true, 0, W);
    int calls = 0;
    // With no element to go to, the callback still has to run once, so a caller waiting for it can
    // go on.
    empty->SnapToElement(3, [&] { ++calls; }, false);
    empty->SnapToNearest();
    empty->SnapToElementInstant(2);
    Run(1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(empty->CalculateNearestToMiddle(), 0);
    // For drags and taps on an empty list only a finite offset is required, not a particular one.
    Drag({1000, 540}, {-60, 0}, 4);
    Run(1.5f);
    ui.Tap(centre);
    Run(1.0f);
    EXPECT_TRUE(std::isfinite(empty->contentX()));
}

TEST_F(SwipeTest, AListEnabledMidTouchIgnoresThatTouch) {
    TestSwipeList* list = MakeList(false, 10, 100);
    // The list is off when the finger goes down and comes on during the move, so it has not seen
    // the touch begin.
    list->gameObject()->SetActive(false);
    ui.Down({1000, 540});
    ui.MoveTo({990, 540});
    list->gameObject()->SetActive(true);
    for (int i = 0; i < 10; ++i)
        ui.MoveTo({980.0f - 10.0f * static_cast<float>(i), 540});
    ui.Up({880, 540});
    Run(1.0f);
    EXPECT_EQ(list->contentX(), 0.0f);
    EXPECT_TRUE(clicks.empty());
    // Shows that only that one touch was ignored: the next moves the list as usual.
    Drag({1000, 540}, {-5, 0}, 10);
    EXPECT_EQ(list->contentX(), -50.0f);
}

TEST_F(SwipeTest, ACancelledTouchOnlyLogs) {
    TestSwipeList* list = MakeList(true, 3, W);
    testsupport::LogCapture debug(LogLevel::Debug);
    Drag({1000, 540}, {-30, 0}, 3, false);
    // Drag left the finger down, so the touch ends with this cancel and not with a release. The
    // paging list then stays at -90, between two pages, without snapping.
    ui.input->Push(InputEvent::Touch(InputEventType::PointerCancel, 1, last));
    ui.Frame();
    Run(1.0f);
    EXPECT_TRUE(debug.Contains("CANCELED"));
    EXPECT_EQ(list->contentX(), -90.0f);
}

TEST_F(SwipeTest, TheWheelScrollsTheListUnderThePointer) {
    TestSwipeList* row = MakeList(false, 10, 100);
    auto wheel = [&](Vector2 at, float dy) {
        // The pointer is moved first, in the same frame, because its position decides which list
        // gets the wheel.
        ui.input->Push(InputEvent::Mouse(InputEventType::PointerMove, 0, at));
        InputEvent e = InputEvent::Wheel({0, dy});
        ui.input->Push(e);
        ui.Frame();
    };
    wheel(centre, -2);
    EXPECT_FLOAT_EQ(row->contentX(), -2 * SwipeScrollHorizontal::WHEEL_STEP);
    wheel({100, 100}, -2);
    EXPECT_FLOAT_EQ(row->contentX(), -2 * SwipeScrollHorizontal::WHEEL_STEP) << "not under the pointer";
    wheel(centre, 50);
    EXPECT_FLOAT_EQ(row->contentX(), 0.0f) << "the first element stops at the window's edge";
    // The wheel stops with the content's edges at the window's edges, 0 and 400 - 1000 = -600.
    // Snaps reach further, to 150 and -750, because they centre an element.
    wheel(centre, -50);
    EXPECT_FLOAT_EQ(row->contentX(), W - 1000.0f) << "and so does the last";
    row->gameObject()->SetActive(false);

    TestSwipeList* pages = MakeList(true, 3, W);
    // In a paging list one wheel unit turns one whole page, and the turn needs some frames to
    // finish.
    wheel(centre, -1);
    Run(1.0f);
    EXPECT_FLOAT_EQ(pages->contentX(), -W);
    wheel(centre, 1);
    Run(1.0f);
    EXPECT_FLOAT_EQ(pages->contentX(), 0.0f);
}

}  // namespace
