#include "ending/IntroAnimation.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/UiBaseFixture.h"

using namespace platform;

namespace {

// The film's keyed channels: each drives its own property along its curve on
// the clip's clock, holds its last key after it, and the end event comes once
// at its time whatever the tracks do.
class IntroFilmTest : public UiBase {
protected:
    void SetUp() override {
        UiBase::SetUp();
        RectTransform* area = ui.MakeRect(canvas, "Intro", {}, {1920, 1080});
        film = area->gameObject()->AddComponent<IntroAnimation>();
        film->clipLength = 4.0f;
        film->endEventTime = 4.0f;
        ball = ui.MakeRect(area, "Ball", {}, {60, 60});
        title = ui.MakeRect(area, "Title", {}, {800, 200})->gameObject()->AddComponent<CanvasGroup>();
        title->alpha = 0.0f;
        film->tracks = {Track("x", AnimationCurve::Linear(1, 100, 3, 500)),
                        Track("rotation", AnimationCurve::Linear(0, 0, 2, -90)),
                        Track("scale", AnimationCurve::Linear(0, 1, 4, 2)),
                        Track("alpha", AnimationCurve::Linear(2, 0, 3, 1))};
        film->tracks[3].target = {};
        film->tracks[3].group = title;
    }
    IntroTrack Track(const char* channel, AnimationCurve curve) {
        IntroTrack t;
        t.target = ball;
        t.channel = channel;
        t.curve = std::move(curve);
        return t;
    }
    IntroAnimation* film = nullptr;
    RectTransform* ball = nullptr;
    CanvasGroup* title = nullptr;
};

TEST_F(IntroFilmTest, TracksFollowTheirCurvesAndTheEndEventComesOnceAtItsTime) {
    int ends = 0;
    film->SetOnAnimationFinished([&] { ++ends; });
    film->Play();
    struct Case {
        float at;
        float x, rotation, scale, alpha;
    };
    const Case cases[] = {
        {0.5f, 100.0f, -22.5f, 1.125f, 0.0f},  // before the x track's first key: its first value
        {2.0f, 300.0f, -90.0f, 1.5f, 0.0f},
        {2.5f, 400.0f, -90.0f, 1.625f, 0.5f},  // the rotation holds its last key
        {3.5f, 500.0f, -90.0f, 1.875f, 1.0f},
    };
    float now = 0.0f;
    for (const Case& c : cases) {
        Run(c.at - now);
        now = c.at;
        SCOPED_TRACE(c.at);
        EXPECT_NEAR(ball->anchoredPosition().x, c.x, 4.0f);
        EXPECT_NEAR(ball->transform()->localEulerAngles().z, c.rotation, 1.5f);
        EXPECT_NEAR(ball->transform()->localScale().x, c.scale, 0.02f);
        EXPECT_NEAR(title->alpha, c.alpha, 0.03f);
        EXPECT_EQ(ends, 0);
    }
    Run(0.6f);
    EXPECT_EQ(ends, 1) << "the end event at 4 s";
    EXPECT_TRUE(film->finished());
    Run(1.0f);
    EXPECT_EQ(ends, 1);
}

}  // namespace
