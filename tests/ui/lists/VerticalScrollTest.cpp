/*
 * Checks how a column of rows moves by finger, fling, snap and wheel. The offset grows as later
 * rows come into view and rests between 0 and the content height minus the window height, which is
 * 300 for ten rows of 50. Touches reach the column through the owner component that the fixture
 * adds, so a drag takes effect only as frames run.
 */
#include "platform/ui/RectTransform.h"
#include "support/LogCapture.h"
#include "ui/lists/ListFixture.h"

using namespace platform;

namespace {

class VerticalTest : public ListTest {};

TEST_F(VerticalTest, LaysRowsOutTopDown) {
    VerticalScroll* column = MakeColumn(4, 50);
    EXPECT_FLOAT_EQ(column->contentHeight(), 200.0f);
    // Positions go down from the top as negative y: 0, -50, -100 and -150.
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(column->elements[static_cast<size_t>(i)]->GetPosition().y, -50.0f * static_cast<float>(i));
}

TEST_F(VerticalTest, ReleasesByFingerSpeed) {
    struct Case {
        const char* name;
        float startY;
        float pxPerFrame;  // upwards
        int frames;
        bool flings;
    };
    // The slow drag is released at 100 + 40 = 140 and the fast one at 100 + 80 = 180. Both lie
    // well inside 0 to 300, so speed alone decides and no end of the column interferes.
    const Case cases[] = {
        {"200 units/s is no fling", 100, 200.0f / 60.0f, 12, false},
        {"400 units/s flings", 100, 400.0f / 60.0f, 12, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VerticalScroll* column = MakeColumn(10, 50);  // C 500, H 200: Y rests in 0..300
        column->content->SetAnchoredPosition({0, c.startY});
        Drag({960, 500}, {0, c.pxPerFrame}, c.frames, false);
        // Read before the finger goes up, since a fling may already move the column in the frame
        // of the release.
        float released = column->contentY();
        ui.Up(last);
        EXPECT_NEAR(released, c.startY + c.pxPerFrame * static_cast<float>(c.frames), 0.01f);
        Run(1.5f);
        if (c.flings)
            EXPECT_GT(column->contentY(), released + 50.0f);
        else
            EXPECT_FLOAT_EQ(column->contentY(), released);
        column->gameObject()->SetActive(false);
    }
}

TEST_F(VerticalTest, PulledPastTheTopIsBackAtZeroAfterTheSnap) {
    VerticalScroll* column = MakeColumn(10, 50);
    testsupport::LogCapture warnings(QuillonStudio::Debug::LogLevel::Warning);
    // Fifty frames of 2 px pull the column 100 below its top. At 120 units/s this is too slow for
    // a fling, so only the snap brings it back.
    Drag({960, 600}, {0, -2}, 50);
    EXPECT_FLOAT_EQ(column->contentY(), -100.0f);
    Run(0.35f);
    // Half of the way is done after 0.35 s, so the remaining 0.4 s is enough to finish the snap.
    EXPECT_NEAR(column->contentY(), -50.0f, 3.0f);
    Run(0.4f);
    EXPECT_EQ(column->contentY(), 0.0f);
    EXPECT_TRUE(warnings.Contains("scrolY = -100"));
}

TEST_F(VerticalTest, FlungPastTheBottomReturnsToTheBottom) {
    VerticalScroll* column = MakeColumn(10, 50);
    // The drag covers 120 units at 1200 units/s, and the fling carries on from there towards the
    // end at 500 - 200 = 300.
    Drag({960, 450}, {0, 20}, 6);
    Run(2.5f);
    EXPECT_FLOAT_EQ(column->contentY(), 300.0f);
}

TEST_F(VerticalTest, AShortColumnStaysAtTheTop) {
    VerticalScroll* column = MakeColumn(3, 50);  // 150 in a window of 200
    // Each drag pulls 60 units at 120 units/s. Repeating one direction and then reversing it shows
    // that no offset is left over from the drag before.
    for (float step : {2.0f, 2.0f, -2.0f, 2.0f}) {
        Drag({960, 540}, {0, step}, 30);
        Run(1.0f);
        EXPECT_EQ(column->contentY(), 0.0f) << "step " << step;
    }
    // The last row is already visible, so snapping to it must not move the column either.
    column->SnapToLast();
    Run(1.0f);
    EXPECT_EQ(column->contentY(), 0.0f);
}

TEST_F(VerticalTest, TheWheelScrollsTheColumnUnderThePointerWithinItsEnds) {
    VerticalScroll* column = MakeColumn(10, 50);
    // The row lies over the same centre as the column, so both are under the pointer when the
    // wheel turns.
    TestSwipeList* row = MakeList(false, 10, 100);
    auto wheel = [&](float dy) {
        ui.input->Push(InputEvent::Mouse(InputEventType::PointerMove, 0, centre));
        ui.input->Push(InputEvent::Wheel({0, dy}));
        ui.Frame();
    };
    wheel(-1);
    EXPECT_FLOAT_EQ(column->contentY(), VerticalScroll::WHEEL_STEP);
    EXPECT_EQ(row->contentX(), 0.0f) << "the column under the pointer takes the wheel";
    // Large turns are cut off at the ends: 300 at the bottom, 0 at the top.
    wheel(-10);
    EXPECT_FLOAT_EQ(column->contentY(), 300.0f);
    wheel(10);
    EXPECT_FLOAT_EQ(column->contentY(), 0.0f);
}

}  // namespace
