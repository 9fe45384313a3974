/*
 * Checks canvas scaling, the fill gauges, the camera's grain effect and the canvas that survives
 * scene loads. The first three build their objects in code and compare computed values with tables
 * or frame counts. The last loads a real scene from a temporary directory, because it depends on
 * scene loading creating a second canvas and on a reset replacing the first.
 */
#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <vector>

#include "platform/engine/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/ui/Button.h"
#include "support/TempDataDir.h"
#include "ui/CircleFill.h"
#include "ui/DontDestroyCanvas.h"
#include "ui/HalfCircleFill.h"
#include "ui/PostProcessing.h"
#include "ui/ResizePanel.h"
#include "ui/UiBaseFixture.h"

using namespace platform;

namespace {

// The panel must cover the screen in canvas units, which is the pixel size divided by the scale.
// At 1280 by 960 the scale is 2/3, so the panel is 1920 wide and 960 / (2/3) = 1440 high.
TEST(CanvasScalerScriptTest, ScaleFactorIsScreenWidthOverReferenceWidth) {
    struct Case {
        int width, height;
        float scale;
        Vector2 cover;
    };
    for (Case c : {Case{1920, 1080, 1.0f, {1920, 1080}}, Case{960, 540, 0.5f, {1920, 1080}},
                   Case{1280, 960, 1280.0f / 1920.0f, {1920, 1440}}}) {
        SCOPED_TRACE(c.width);
        uitest::UiFixture ui(c.width, c.height);
        // The factor is static and outlives each fixture, so it is reset here to keep one row's
        // result from passing for the next.
        CanvasScalerScript::scaleFactor = 1.0f;
        Canvas* canvas = ui.MakeCanvas();
        canvas->gameObject()->AddComponent<CanvasScalerScript>();
        EXPECT_FLOAT_EQ(CanvasScalerScript::scaleFactor, c.scale);
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
        RectTransform* panel = ui.MakeRect(canvas, "Panel", {}, {10, 10});
        panel->gameObject()->AddComponent<ResizePanel>();
        ui.Frame();
        EXPECT_EQ(panel->size(), c.cover);
    }
    // The last row leaves 2/3 behind, which tests run later in the same process would otherwise
    // pick up.
    CanvasScalerScript::scaleFactor = 1.0f;
}

class GaugeTest : public UiBase {};

// Both gauges get the same input and must agree on the share. A quarter turns the half gauge by 45
// degrees and the round one by 90; a full round gauge must read 360, not 0.
TEST_F(GaugeTest, GaugesFillAndTurnByTheClampedShare) {
    RectTransform* half = ui.MakeRect(canvas, "Half", {}, {100, 50});
    auto* gauge = half->gameObject()->AddComponent<HalfCircleFill>();
    gauge->circleFill = half->gameObject()->AddComponent<UIImage>();
    gauge->handleHolder = ui.MakeRect(half, "Holder", {}, {100, 100});
    gauge->handle = ui.MakeImage(gauge->handleHolder.get(), "Handle", {}, {10, 10});
    gauge->withColorHandle = true;
    gauge->startColor = Color(0.1f, 0.2f, 0.3f, 1.0f);
    gauge->endColor = Color(0.9f, 0.5f, 0.1f, 1.0f);
    RectTransform* round = ui.MakeRect(canvas, "Round", {}, {100, 100});
    auto* circle = round->gameObject()->AddComponent<CircleFill>();
    circle->circleFill = round->gameObject()->AddComponent<UIImage>();
    circle->handleHolder = ui.MakeRect(round, "Holder", {}, {100, 100});

    struct Case {
        float input, share;
    };
    // Infinity is not clamped to 1 as 1.7 is. Like NaN, it counts as no usable value and gives an
    // empty gauge.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (Case c : {Case{1.0f, 1.0f}, Case{0.25f, 0.25f}, Case{1.7f, 1.0f}, Case{-0.5f, 0.0f}, Case{nan, 0.0f},
                   Case{inf, 0.0f}}) {
        SCOPED_TRACE(c.input);
        gauge->SetUp(c.input);
        circle->SetUp(c.input);
        EXPECT_FLOAT_EQ(gauge->circleFill->fillAmount, c.share);
        EXPECT_FLOAT_EQ(gauge->handleHolder->transform()->localEulerAngles().z, 180.0f * c.share);
        // At a share of 0.25 the red channel is 0.1 + 0.8 * 0.25 = 0.3. The small tolerance allows
        // for float rounding, while the two ends are compared exactly after the loop.
        Color expected = Color::Lerp(gauge->startColor, gauge->endColor, c.share);
        EXPECT_NEAR(gauge->handle->color.r, expected.r, 1e-6f);
        EXPECT_NEAR(gauge->handle->color.g, expected.g, 1e-6f);
        EXPECT_NEAR(gauge->handle->color.b, expected.b, 1e-6f);
        EXPECT_FLOAT_EQ(circle->circleFill->fillAmount, c.share);
        EXPECT_FLOAT_EQ(circle->handleHolder->transform()->localEulerAngles().z, 360.0f * c.share);
    }
    gauge->SetUp(1.0f);
    EXPECT_EQ(gauge->handle->color, gauge->endColor) << "a full gauge shows the end colour itself";
    gauge->SetUp(0.0f);
    EXPECT_EQ(gauge->handle->color, gauge->startColor);
}

TEST_F(GaugeTest, GrainMovesTenTimesASecondAtTheFadeOpacity) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    Camera* camera = cam->AddComponent<Camera>();
    auto* grain = cam->AddComponent<PostProcessing>();
    // Adding the component is enough to hook its material into the camera; no frame has run yet.
    ASSERT_EQ(camera->postProcessMaterial, grain->curMaterial) << "the camera's grain pass is switched on";
    std::vector<int> changes;
    std::set<float> positions;
    // Positions lie from 0 up to 0.5, so -1 makes the first frame count as a change.
    float last = -1.0f;
    for (int f = 0; f < 120; ++f) {
        ui.Frame();
        float p = grain->curMaterial->GetFloat(PostProcessing::GRAIN_POSITION);
        if (p != last) {
            changes.push_back(f);
            positions.insert(p);
            last = p;
        }
        EXPECT_GE(p, 0.0f);
        EXPECT_LT(p, 0.5f);
    }
    // 120 frames are two seconds, or about 20 changes. A change every 7 frames would still give
    // 18.
    ASSERT_GE(changes.size(), 17u);
    EXPECT_LE(changes.size(), 21u);
    for (size_t i = 1; i < changes.size(); ++i) {
        int gap = changes[i] - changes[i - 1];
        // Six frames make exactly 0.1 s, so rounding in the summed time can push a change to the
        // seventh.
        EXPECT_TRUE(gap == 6 || gap == 7) << "gap " << gap;
    }
    // Single positions may repeat, but the grain must not jump between just a few: 20 changes need
    // at least 11 different values.
    EXPECT_GT(positions.size(), changes.size() / 2);
    EXPECT_EQ(grain->curMaterial->GetFloat(PostProcessing::GRAIN_ALPHA), 1.0f);
    grain->fade = 0.25f;
    // Longer than one grain interval, so the new fade reaches the material even if it is only
    // written when the grain moves.
    Run(0.2f);
    EXPECT_EQ(grain->curMaterial->GetFloat(PostProcessing::GRAIN_ALPHA), 0.25f);
    grain->SetEnabled(false);
    EXPECT_EQ(camera->postProcessMaterial, nullptr);
}

// The progress reset is pressed on a button of the canvas it destroys.
TEST(DontDestroyCanvasTest, ResetFromAButtonInsideTheCanvasLeavesOneCanvas) {
    // Declared before the UI fixture, so it is destroyed after it and the preferences and scene
    // files outlast the objects that may use them.
    TempDataDir dir;
    std::filesystem::create_directories(dir.path + "/assets/scenes");
    std::ofstream(dir.path + "/assets/scenes/Menu.json") << R"({"objects": [
        {"name": "Interface", "components": [{"type": "Canvas"}, {"type": "DontDestroyCanvas"}]}]})";
    uitest::UiFixture ui;
    ASSERT_TRUE(SceneManager::LoadSceneNow("Menu"));
    DontDestroyCanvas* first = DontDestroyCanvas::instance.get();
    ASSERT_NE(first, nullptr);
    GameObject* reset = ui.MakeImage(first, "Reset", {}, {200, 100})->gameObject();
    reset->AddComponent<Button>()->onClick.Add([] { DontDestroyCanvas::ResetingGame(); });
    ui.Frame();
    // Another scene's copy of the canvas gives way to the surviving one.
    ASSERT_TRUE(SceneManager::LoadSceneNow("Menu"));
    ui.Frame();
    EXPECT_EQ(FindObjectsOfType<DontDestroyCanvas>().size(), 1u);
    EXPECT_EQ(DontDestroyCanvas::instance.get(), first);

    // This reference turns false once its object is destroyed, which a raw pointer could not show.
    Ref<GameObject> button(reset);
    // The tap lands on the reset image at the centre of the canvas. The handler destroys the
    // canvas while that canvas's own button is still handling the click, which must not crash.
    ui.Tap({960, 540});
    EXPECT_FALSE(button) << "the pressed button went with its canvas";
    ui.Frame();
    ui.Frame();
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Menu");
    auto canvases = FindObjectsOfType<DontDestroyCanvas>();
    ASSERT_EQ(canvases.size(), 1u);
    // The static instance must follow to the new canvas and not keep pointing at the destroyed
    // one.
    EXPECT_EQ(DontDestroyCanvas::instance.get(), canvases[0]);
    EXPECT_TRUE(canvases[0]->gameObject()->persistent());
}

}  // namespace
