/*
 * Checks that a panel fades its content in and out with the right alpha, interactivity, visibility
 * and callbacks. Each test starts a fade on the panel, steps frames where time is needed, and
 * reads the content's CanvasGroup. The cases cover normal fades, a fade interrupted by its
 * opposite, and a panel that is inactive when asked to fade.
 */
#include <vector>

#include "platform/ui/CanvasGroup.h"
#include "ui/FadePanel.h"
#include "ui/UiBaseFixture.h"

using namespace platform;

namespace {

class FadePanelTest : public UiBase {
protected:
    // The content is a child of the panel's object because a finished fade-out switches the
    // content's object off. The panel itself stays active and can run the next fade.
    void SetUp() override {
        UiBase::SetUp();
        RectTransform* area = ui.MakeRect(canvas, "Panel", {}, {400, 200});
        panel = area->gameObject()->AddComponent<FadePanel>();
        RectTransform* content = ui.MakeRect(area, "Content", {}, {400, 200});
        group = content->gameObject()->AddComponent<CanvasGroup>();
        panel->fadeContent = group;
    }
    FadePanel* panel = nullptr;
    CanvasGroup* group = nullptr;
};

TEST_F(FadePanelTest, FadesStartFromTheirFixedEndsAndCallBackOnce) {
    struct Case {
        const char* name;
        bool fadeIn;
        float startAlpha;
        float fadeTime;
    };
    const Case cases[] = {
        {"fade-in from full opacity drops to 0 first", true, 1.0f, 0.7f},
        {"fade-out from half opacity starts at 1", false, 0.5f, 0.7f},
        {"zero duration ends at once", true, 0.3f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        group->alpha = c.startAlpha;
        panel->fadeTime = c.fadeTime;
        int calls = 0;
        std::vector<float> seen;
        if (c.fadeIn)
            panel->FadeInContent([&] { ++calls; });
        else
            panel->FadeOutContent([&] { ++calls; });
        EXPECT_EQ(panel->isVisible(), c.fadeIn);
        // Taken before any frame, so it shows the alpha set by the call itself. With zero duration
        // that is already the end value.
        seen.push_back(group->alpha);
        EXPECT_FALSE(c.fadeTime > 0.0f && group->interactable) << "interactable only once faded in";
        for (int f = 0; f < 60; ++f) {
            ui.Frame();
            seen.push_back(group->alpha);
        }
        EXPECT_FLOAT_EQ(seen.front(), c.fadeTime > 0.0f ? (c.fadeIn ? 0.0f : 1.0f) : (c.fadeIn ? 1.0f : 0.0f));
        // Alpha may stand still but must never turn back, which would show as a flicker.
        for (size_t i = 1; i < seen.size(); ++i) {
            if (c.fadeIn)
                EXPECT_GE(seen[i], seen[i - 1]);
            else
                EXPECT_LE(seen[i], seen[i - 1]);
        }
        EXPECT_EQ(group->alpha, c.fadeIn ? 1.0f : 0.0f);
        EXPECT_EQ(group->interactable, c.fadeIn);
        EXPECT_EQ(group->gameObject()->activeSelf(), c.fadeIn);
        EXPECT_EQ(calls, 1);
    }
}

// The second fade comes 0.2 s into the first, so both would write the same alpha if the first were
// not stopped.
TEST_F(FadePanelTest, FadeOutRightAfterFadeInStopsItForGood) {
    int inCalls = 0;
    int outCalls = 0;
    group->alpha = 0.0f;
    panel->FadeInContent([&] { ++inCalls; });
    Run(0.2f);
    panel->FadeOutContent([&] { ++outCalls; });
    Run(1.0f);
    EXPECT_EQ(inCalls, 0) << "a stopped fade never calls back";
    EXPECT_EQ(outCalls, 1);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(panel->isVisible());
    // Nothing of either fade writes afterwards, neither the panel fade nor the
    // element fade it was waiting on.
    group->alpha = 0.42f;
    // 0.42 is neither end of a fade, so any late write during this second would show.
    Run(1.0f);
    EXPECT_EQ(group->alpha, 0.42f);
    EXPECT_FALSE(panel->isFading());
}

// No frame is stepped here, so everything must be done when the call returns. The fade-out starts
// from the state the fade-in left, which makes it a real change.
TEST_F(FadePanelTest, InactivePanelTakesTheEndStateAndCallsBackAtOnce) {
    panel->gameObject()->SetActive(false);
    struct Step {
        bool fadeIn;
        float alpha;
        bool interactable;
    };
    for (Step s : {Step{true, 1.0f, true}, Step{false, 0.0f, false}}) {
        int calls = 0;
        if (s.fadeIn)
            panel->FadeInContent([&] { ++calls; });
        else
            panel->FadeOutContent([&] { ++calls; });
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(group->alpha, s.alpha);
        EXPECT_EQ(group->interactable, s.interactable);
        EXPECT_EQ(group->gameObject()->activeSelf(), s.fadeIn);
        EXPECT_EQ(panel->isVisible(), s.fadeIn);
    }
}

}  // namespace
