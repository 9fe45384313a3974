/*
 * Builds lists and columns on a simulated canvas and drives them with scripted touches and whole
 * frames. A test makes a list or column, drags on it, then runs frames until the motion ends and
 * reads the content's offset. Clicks of all lists in a test land in one shared vector, and the end
 * point of the latest drag stays available for a release or cancel sent later.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/UiTestSupport.h"
#include "ui/CanvasScalerScript.h"
#include "ui/lists/VerticalScroll.h"
#include "ui/testbed/TestListElement.h"
#include "ui/testbed/TestSwipeList.h"

// Passes the first touch to a column, as the column's owner does.
class ColumnOwner : public platform::Behaviour {
    CF_COMPONENT(ColumnOwner)
public:
    // Set by MakeColumn just after the component is added; while it is null, Update does nothing.
    VerticalScroll* column = nullptr;
    void Update() override {
        if (column && platform::Input::touchCount() > 0)
            column->HandleTouch(platform::Input::GetTouch(0));
    }
};

// A 1920 × 1080 screen at 96 dpi (tap threshold 14.4 px, one pixel per
// interface unit) with a list window of 400 × 200 centred on it: screen
// x 760..1160, y 440..640.
class ListTest : public ::testing::Test {
protected:
    static constexpr float W = 400.0f;
    static constexpr float H = 200.0f;
    const platform::Vector2 centre{960.0f, 540.0f};

    void SetUp() override {
        // The scale factor is static and outlives a test, so it is set before each one.
        CanvasScalerScript::scaleFactor = 1.0f;
        canvas = ui.MakeCanvas();
    }

    // Elements are numbered from 0 and report that number into `clicks`. A count of 0 gives an
    // empty list.
    TestSwipeList* MakeList(bool paging, int count, float elementWidth, float windowWidth = W) {
        platform::RectTransform* window = ui.MakeRect(canvas, "List", {}, {windowWidth, H});
        platform::RectTransform* content = ui.MakeRect(window, "Content", {}, {0, 0});
        auto* list = window->gameObject()->AddComponent<TestSwipeList>();
        list->paging = paging;
        list->rectTransform = window;
        list->content = content;
        for (int i = 0; i < count; ++i) {
            platform::RectTransform* rt = ui.MakeRect(canvas, "E" + std::to_string(i), {}, {elementWidth, H});
            auto* e = rt->gameObject()->AddComponent<TestListElement>();
            e->index = i;
            e->buttonRect = rt;
            e->onClick = [this](int n) { clicks.push_back(n); };
            list->AddElements(e);
        }
        return list;
    }

    // Rows get no click handler, so columns add nothing to `clicks`. Ten rows of 50 make 500 units
    // of content behind a window of 200.
    VerticalScroll* MakeColumn(int rows, float rowHeight) {
        platform::RectTransform* window = ui.MakeRect(canvas, "Column", {}, {300, H});
        platform::RectTransform* content = ui.MakeRect(window, "Content", {}, {0, 0});
        auto* column = window->gameObject()->AddComponent<VerticalScroll>();
        column->rectTransform = window;
        column->content = content;
        std::vector<platform::Ref<ScrollListElement>> list;
        for (int i = 0; i < rows; ++i) {
            auto* e = ui.MakeRect(canvas, "R" + std::to_string(i), {}, {300, rowHeight})
                          ->gameObject()
                          ->AddComponent<TestListElement>();
            list.emplace_back(e);
        }
        column->SetElements(list);
        window->gameObject()->AddComponent<ColumnOwner>()->column = column;
        return column;
    }

    // A finger from `from` moving by `step` each frame for `frames` frames.
    void Drag(platform::Vector2 from, platform::Vector2 step, int frames, bool release = true) {
        ui.Down(from);
        platform::Vector2 p = from;
        for (int i = 0; i < frames; ++i) {
            p += step;
            ui.MoveTo(p);
        }
        // The finger goes up without a pause, so the list still sees it moving at step × 60 px a
        // second.
        if (release)
            ui.Up(p);
        // Kept for an unreleased drag too, so that the test can lift or cancel the finger at the
        // right place.
        last = p;
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame: 0.35 s gives 21 frames, even if the float
        // product falls just below 21.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i)
            ui.Frame();
    }

    uitest::UiFixture ui;
    platform::Canvas* canvas = nullptr;
    std::vector<int> clicks;
    platform::Vector2 last;
};
