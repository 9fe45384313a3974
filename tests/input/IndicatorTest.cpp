/*
 * Drives the shot indicator and the circle wipe through the interface object and reads back what
 * they would draw: widths, angles, fill amounts, screen positions and mesh contents. A test sets
 * an aim as a ball position in screen pixels, a power and an angle in degrees, then steps the
 * engine in frames of 1/60 second where an animation has to advance. The indicator's state carries
 * over between calls, so the order of showing, re-aiming, hiding and stepping is itself what
 * several tests check. The last test covers the lifetime of the single interface instance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "golfer/RurevController.h"
#include "input/ShootArrowDottedLine.h"
#include "input/ShootIndicatorCircle.h"
#include "input/ShootIndicatorNew.h"
#include "input/ShootLineArrowIndicator.h"
#include "platform/anim/RigLoader.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasLayer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "ui/CircleSplash.h"
#include "ui/InGameGui.h"

namespace {

using platform::Vector2;
using platform::Vector3;
using IndicatorState = ShootIndicatorNew::State;

constexpr float kDt = 1.0f / 60.0f;

// The interface object with its default indicator on a 1280 x 720 screen
// (2/3 pixel per interface unit), without golfer or camera (zoom stays 1).
class IndicatorFixture : public ::testing::Test {
protected:
    // The engine is a member of the fixture, so it already exists when the first object is created
    // here. A failed ASSERT in SetUp keeps the test body from running, which is why the bodies use
    // both pointers without a check.
    void SetUp() override {
        platform::Screen::Set(1280, 720);
        platform::GameObject::Create("InGameGui")->AddComponent<InGameGui>();
        gui = InGameGui::instance.get();
        ASSERT_NE(gui, nullptr);
        indicator = gui->shootIndicator.get();
        ASSERT_NE(indicator, nullptr);
    }

    // The number of dots is read from the width of the image: one dot takes 24 interface units, so
    // 264 means eleven dots and 0 means none.
    float DottedWidth() const { return indicator->dotted->fillImage->rectTransform()->size().x; }
    float ArrowWidth() const { return indicator->arrow->fillImage->rectTransform()->size().x; }
    bool Shown() const { return indicator->gameObject()->activeSelf(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kDt);
    }

    platform::Engine engine;
    InGameGui* gui = nullptr;
    ShootIndicatorNew* indicator = nullptr;
};

// At power 1 and zoom 1 the dotted line is 11 * 24 = 264 units wide and the arrow 261. The circle
// mask is filled from the horizontal up to the shot, hence 45 of 360 degrees.
TEST_F(IndicatorFixture, FullPowerShowsElevenDotsAndTheWholeArrowAtTheBall) {
    gui->SetShootIndicator({640.0f, 200.0f}, 1.0f, 45.0f);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(indicator->state, IndicatorState::RIGHT);
    EXPECT_FLOAT_EQ(DottedWidth(), 264.0f);
    EXPECT_FLOAT_EQ(ArrowWidth(), 261.0f);
    EXPECT_FLOAT_EQ(indicator->arrow->transform()->localEulerAngles().z, 45.0f);
    EXPECT_FLOAT_EQ(indicator->circle->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(indicator->circle->circleMask->fillAmount, 45.0f / 360.0f);
    // Screen pixels over the scale factor (1280 / 1920).
    Vector2 at = indicator->rect->anchoredPosition();
    EXPECT_NEAR(at.x, 960.0f, 1e-3f);
    EXPECT_NEAR(at.y, 300.0f, 1e-3f);
    // On the screen the indicator is centred on the ball.
    platform::Vector3 corners[4];
    indicator->circle->circleMask->rectTransform()->GetWorldCorners(corners);
    EXPECT_NEAR((corners[0].x + corners[2].x) * 0.5f, 640.0f, 0.01f);
    EXPECT_NEAR((corners[0].y + corners[2].y) * 0.5f, 200.0f, 0.01f);
}

// The dots come in whole steps while the arrow grows smoothly. At power 0.05 there would be 11 *
// 0.05 = 0.55 dots, which rounds down to none, but the arrow is still 261 * 0.05 = 13.05 units
// wide. Zero power is treated as no shot: the same call that shows the indicator then hides it.
TEST_F(IndicatorFixture, WeakShotShowsNoDotButAShortArrowAndZeroPowerHides) {
    gui->SetShootIndicator({640.0f, 200.0f}, 0.05f, 30.0f);
    EXPECT_FLOAT_EQ(DottedWidth(), 0.0f);
    EXPECT_NEAR(ArrowWidth(), 13.05f, 1e-4f);
    gui->SetShootIndicator({640.0f, 200.0f}, 0.5f, 30.0f);
    EXPECT_FLOAT_EQ(DottedWidth(), 24.0f * 5.0f);  // 5.5 dots show as 5
    EXPECT_FLOAT_EQ(indicator->circle->transform()->localScale().x, 0.5f);
    gui->SetShootIndicator({640.0f, 200.0f}, 0.0f, 30.0f);
    EXPECT_FALSE(Shown());
}

// The boundary belongs to the right side: exactly 90 degrees is RIGHT, 90.1 is LEFT. The indicator
// is hidden between the two aims because a change of side while it is showing would start the
// mirror animation and leave the state at SWITCHING instead of LEFT.
TEST_F(IndicatorFixture, StraightUpIsDrawnRightAndJustPastItLeft) {
    gui->SetShootIndicator({640.0f, 200.0f}, 0.5f, 90.0f);
    EXPECT_EQ(indicator->state, IndicatorState::RIGHT);
    EXPECT_EQ(indicator->circle->orentation, ShootIndicatorCircle::Orentation::RIGHT);
    EXPECT_FLOAT_EQ(indicator->dotted->transform()->localEulerAngles().y, 0.0f);

    gui->DisableShootIndicator();
    EXPECT_FALSE(Shown());
    gui->SetShootIndicator({640.0f, 200.0f}, 0.5f, 90.1f);
    EXPECT_EQ(indicator->state, IndicatorState::LEFT);
    EXPECT_EQ(indicator->circle->orentation, ShootIndicatorCircle::Orentation::LEFT);
    EXPECT_FLOAT_EQ(indicator->dotted->transform()->localEulerAngles().y, 180.0f);
    // The sector runs from the left-hand horizontal up to the shot.
    platform::UIImage* mask = indicator->circle->circleMask.get();
    // On the left the sector is measured from the other horizontal, so 90.1 degrees gives 180 -
    // 90.1 = 89.9. Origin and direction have to agree with that: starting at the left and filling
    // clockwise leads upwards to the shot. The arrow still takes the unmirrored angle.
    EXPECT_NEAR(indicator->circle->angle, 89.9f, 1e-3f);
    EXPECT_NEAR(mask->fillAmount, 89.9f / 360.0f, 1e-5f);
    EXPECT_EQ(mask->fillOrigin, static_cast<int>(platform::Origin360::Left));
    EXPECT_TRUE(mask->fillClockwise);
    EXPECT_FLOAT_EQ(indicator->arrow->transform()->localEulerAngles().z, 90.1f);
}

TEST_F(IndicatorFixture, ASideChangeDuringTheMirrorIsStoredNotAnimatedTwice) {
    gui->SetShootIndicator({640.0f, 200.0f}, 1.0f, 45.0f);
    engine.Frame(kDt);
    gui->SetShootIndicator({640.0f, 200.0f}, 1.0f, 120.0f);
    ASSERT_EQ(indicator->state, IndicatorState::SWITCHING);
    // Three frames are 0.05 seconds, well inside the 0.2 second mirror, so the values below are
    // taken while it is still running.
    Frames(3);
    // Shrinking: the dots go, the arrow keeps its length and follows the aim.
    EXPECT_LT(DottedWidth(), 264.0f);
    EXPECT_FLOAT_EQ(ArrowWidth(), 261.0f);
    EXPECT_FLOAT_EQ(indicator->arrow->transform()->localEulerAngles().z, 120.0f);

    gui->SetShootIndicator({640.0f, 200.0f}, 1.0f, 60.0f);  // swung back within 0.2 s
    EXPECT_EQ(indicator->state, IndicatorState::SWITCHING);
    EXPECT_FLOAT_EQ(indicator->angle, 60.0f);
    // Fifteen frames are 0.25 seconds, enough for one mirror to finish but not for two in a row.
    // Ending on the left therefore shows that the aim of 60 degrees was kept in the angle without
    // queuing a second change.
    Frames(15);
    // The first change has played out: the indicator is on the left.
    EXPECT_EQ(indicator->state, IndicatorState::LEFT);
    EXPECT_EQ(indicator->circle->orentation, ShootIndicatorCircle::Orentation::LEFT);

    // Nothing turns the indicator back by itself once the mirror has ended. It takes another call
    // with the same aim to compare the side with the angle and start the second change.
    gui->SetShootIndicator({640.0f, 200.0f}, 1.0f, 60.0f);
    EXPECT_EQ(indicator->state, IndicatorState::SWITCHING);
    Frames(15);
    EXPECT_EQ(indicator->state, IndicatorState::RIGHT);
    // The aim is set once more after the mirror so that the dots are measured in the settled state
    // at full power.
    gui->SetShootIndicator({640.0f, 200.0f}, 1.0f, 60.0f);
    EXPECT_FLOAT_EQ(DottedWidth(), 264.0f);
}

TEST_F(IndicatorFixture, HidingDuringTheMirrorStartsTheNextShowingAfresh) {
    gui->SetShootIndicator({640.0f, 200.0f}, 1.0f, 45.0f);
    gui->SetShootIndicator({640.0f, 200.0f}, 1.0f, 120.0f);
    Frames(2);
    gui->DisableShootIndicator();
    // Twenty frames are a third of a second, longer than the mirror. Anything left over from the
    // interrupted change would have had time to act before the next showing, which has to start on
    // the side of its own aim, without passing through SWITCHING.
    Frames(20);
    gui->SetShootIndicator({640.0f, 200.0f}, 1.0f, 30.0f);
    EXPECT_EQ(indicator->state, IndicatorState::RIGHT);
    EXPECT_EQ(indicator->circle->orentation, ShootIndicatorCircle::Orentation::RIGHT);
    EXPECT_FLOAT_EQ(DottedWidth(), 264.0f);
}

TEST_F(IndicatorFixture, UnderAHiddenInterfaceTheSideChangesAtOnce) {
    gui->SetShootIndicator({640.0f, 200.0f}, 1.0f, 45.0f);
    // The parent is switched off here, not the indicator itself. No frame is stepped afterwards,
    // so the new side has to be in place when the call returns; waiting for an animation under an
    // inactive object would leave the indicator in SWITCHING.
    gui->gameObject()->SetActive(false);
    gui->SetShootIndicator({640.0f, 200.0f}, 1.0f, 120.0f);
    EXPECT_EQ(indicator->state, IndicatorState::LEFT);
    EXPECT_EQ(indicator->circle->orentation, ShootIndicatorCircle::Orentation::LEFT);
}

// A one-unit-tall box standing on the golfer's feet.
std::shared_ptr<const platform::RigData> BoxRig() {
    const char* text = R"({"name": "box", "bones": [{"name": "root"}],
        "shapes": [{"name": "body", "bone": "root", "type": "box", "center": [0, 0.5], "size": [0.4, 1]}]})";
    std::string error;
    auto rig = platform::RigLoader::Parse(text, "box.json", &error);
    // An exception reports the parser's message because the ASSERT macros of GoogleTest work only
    // in functions that return void.
    if (!rig)
        throw std::runtime_error(error);
    return rig;
}

TEST_F(IndicatorFixture, ZoomIsTheGolfersScreenHeightMeasuredOncePerShowing) {
    platform::GameObject* golfer = platform::GameObject::Create("Golfer");
    golfer->AddComponent<RurevController>();
    golfer->AddComponent<platform::SkeletonAnimation>()->player().SetRig(BoxRig());
    platform::GameObject* cam = platform::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    // The box reaches from height 0 to 1, so a camera at height 0.5 looks at its middle and the
    // one-unit height is seen symmetrically.
    cam->transform()->SetPosition({0.0f, 0.5f, -10.0f});
    cam->AddComponent<platform::Camera>()->fieldOfView = 60.0f;

    // One unit at 10 units away fills 1 / (2 tan 30° · 10) of the screen height.
    const float atTen =
        ShootIndicatorNew::defRurevSize * 2.0f * std::tan(30.0f * 3.14159265f / 180.0f) * 10.0f;
    gui->SetShootIndicator({640.0f, 200.0f}, 1.0f, 45.0f);
    EXPECT_NEAR(indicator->zoomFactor, atTen, 1e-3f);
    EXPECT_FLOAT_EQ(DottedWidth(), 24.0f * std::floor(11.0f / atTen));
    EXPECT_NEAR(ArrowWidth(), 261.0f / atTen, 1e-3f);
    EXPECT_NEAR(indicator->circle->transform()->localScale().x, 1.0f / atTen, 1e-4f);

    // Twice the distance halves the golfer on the screen and so doubles the zoom, but not until
    // the next showing. Setting an aim again while the indicator is visible keeps the old value;
    // hiding it is what makes the next call measure afresh.
    cam->transform()->SetPosition({0.0f, 0.5f, -20.0f});
    gui->SetShootIndicator({640.0f, 200.0f}, 1.0f, 45.0f);
    EXPECT_NEAR(indicator->zoomFactor, atTen, 1e-3f);  // still the same showing
    gui->DisableShootIndicator();
    gui->SetShootIndicator({640.0f, 200.0f}, 1.0f, 45.0f);
    EXPECT_NEAR(indicator->zoomFactor, 2.0f * atTen, 2e-3f);
}

TEST_F(IndicatorFixture, SplashWipeFollowsItsWorldPointAndTheReverseDoubleHidesTheIndicator) {
    platform::GameObject* cam = platform::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    cam->AddComponent<platform::Camera>()->fieldOfView = 60.0f;
    CircleSplash* splash = gui->circleSplash.get();
    ASSERT_NE(splash, nullptr);
    EXPECT_FALSE(splash->gameObject()->activeSelf());

    gui->SetShootIndicator({640.0f, 200.0f}, 1.0f, 45.0f);
    gui->PlaySplashReverseDouble({0.0f, 0.0f, 0.0f});
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(splash->isPlaying());
    EXPECT_EQ(splash->currentClip(), "CirpcleSplash 1-REVERSE_DOUBLE");
    Vector2 at = gui->circleSpashRect->anchoredPosition();
    EXPECT_NEAR(at.x, 960.0f, 1e-2f);  // the screen's centre in interface units
    EXPECT_NEAR(at.y, 540.0f, 1e-2f);

    // The camera moves right: the point drifts left on the screen and the wipe with it.
    cam->transform()->SetPosition({1.0f, 0.0f, -10.0f});
    Frames(3);
    // At 10 units away half the screen height is 10 * tan 30° = 5.77 world units, or 540 interface
    // units. One unit of camera movement therefore shifts the point by about 93 units, to roughly
    // 866, which clears the limit of 910.
    EXPECT_LT(gui->circleSpashRect->anchoredPosition().x, 960.0f - 50.0f);
    float spot = splash->holeRadius;
    EXPECT_GT(spot, 0.0f);
    EXPECT_LT(spot, splash->FullRadius());
    // An opening wipe switches its object off when it ends, whereas the closing wipe in the next
    // test has to stay active to keep the screen covered.
    Frames(90);
    EXPECT_FALSE(splash->isPlaying());
    EXPECT_FALSE(splash->gameObject()->activeSelf());  // opened: nothing left to cover
}

TEST_F(IndicatorFixture, ClosingWipeCoversTheScreenExceptTheOpening) {
    platform::GameObject* cam = platform::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    cam->AddComponent<platform::Camera>();
    CircleSplash* splash = gui->circleSplash.get();
    gui->PlaySplash({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(splash->currentClip(), "CirpcleSplash 1");
    // The mesh holds the covering area around the hole, so an empty mesh means an uncovered
    // screen. It is filled by hand here, which lets the coverage be checked without rendering.
    platform::UiMesh open;
    splash->Populate(open);
    EXPECT_TRUE(open.empty());  // at the start the whole picture shows
    Frames(60);
    EXPECT_FALSE(splash->isPlaying());
    EXPECT_TRUE(splash->gameObject()->activeSelf());  // closed: it stays over the screen
    EXPECT_FLOAT_EQ(splash->holeRadius, 0.0f);
    platform::UiMesh closed;
    splash->Populate(closed);
    EXPECT_FALSE(closed.empty());

    gui->PlaySplashReverse({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(splash->currentClip(), "CirpcleSplash 1-REVERSE");
    // An unknown clip name is answered with false rather than an exception.
    EXPECT_FALSE(splash->Play("no such clip"));
}

TEST(InGameGuiTest, OneInstanceSurvivesASceneLoadAndADuplicateGoes) {
    platform::Screen::Set(1280, 720);
    platform::Engine engine;
    platform::GameObject* first = platform::GameObject::Create("InGameGui");
    first->AddComponent<InGameGui>();
    // The duplicate is held through a Ref, not a raw pointer, because it is destroyed during the
    // next frame: the Ref then tests as false, where a raw pointer would dangle.
    platform::Ref<platform::GameObject> second = platform::GameObject::Create("InGameGui 2");
    second->AddComponent<InGameGui>();
    engine.Frame(kDt);
    EXPECT_EQ(InGameGui::instance.get(), first->GetComponent<InGameGui>());
    EXPECT_FALSE(second);
    EXPECT_TRUE(first->persistent());
    // Replacing the scene with an empty one removes what belongs to it, so the first object
    // survives only because it was marked persistent.
    engine.ReplaceScene("Next", {});
    EXPECT_TRUE(first->IsAlive());
    EXPECT_TRUE(InGameGui::instance);
}

}  // namespace
