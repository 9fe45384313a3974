/*
 * Draws the signed-in game into a 1280x720 headless window and judges the service overlay by a few
 * sampled pixels. A frame of the bare grey background comes first, then one with the achievements
 * screen open, then one after a dialog is shown. Settle() lets the service calls finish and
 * Frame() then puts a new picture in the grabber, so pixels are read after both.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/engine/Application.h"
#include "platform/ui/CanvasLayer.h"
#include "platform/services/GamesService.h"
#include "platform/services/ServiceOverlay.h"
#include "support/GamesServiceFixture.h"
#include "platform/render/PngWriter.h"
#include "support/RenderFixture.h"

using namespace platform;

// The achievements screen dims the game and draws its panel with the list on
// top of it. CF_OVERLAY_PNG=path keeps the picture for a look.
TEST(ServiceOverlayPicture, TheAchievementsScreenCoversTheGame) {
    rendertest::UseHeadlessVideo();
    GamesServiceFixture f;
    Application::SetAssetsDir(std::string(CF_SOURCE_DIR) + "/assets");
    auto* grabber = f.engine->AddSystem<rendertest::FrameGrabber>();
    WindowOptions options;
    options.width = 1280;
    options.height = 720;
    options.headless = true;
    std::string error;
    auto window = Window::Open(options, &error);
    ASSERT_TRUE(window) << error;
    auto* render = f.engine->AddSystem<RenderSystem>(std::move(window));
    // The grabber is added before the render system exists, so the two are linked here, ahead of
    // the first Frame().
    grabber->render = render;
    CanvasLayer canvas;
    render->AddLayer(&canvas);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->backgroundColor = Color::FromBytes(200, 200, 200);

    ASSERT_TRUE(f.SignIn());
    bool reported = false;
    GamesService::ReportProgress(ServiceOverlay::Catalog().at(0).id, 100, nullptr, [&](bool ok) { reported = ok; });
    f.Settle();
    ASSERT_TRUE(reported);
    f.Frame();
    rendertest::Rgba before = rendertest::PixelAt(grabber->frame, 20, 20);
    GamesService::ShowAchievementsUI();
    f.Settle();
    f.Frame();
    ASSERT_TRUE(ServiceOverlay::IsOpen());
    const Image& frame = grabber->frame;
    if (const char* path = std::getenv("CF_OVERLAY_PNG")) PngWriter::Save(frame, path);
    rendertest::Rgba corner = rendertest::PixelAt(frame, 20, 20);
    rendertest::Rgba panel = rendertest::PixelAt(frame, 300, 600);
    // With a background of 200 before the overlay opens, the limit is 200 / 2 + 10 = 110.
    EXPECT_LT(corner.r, before.r / 2 + 10) << "the backdrop dims the game";
    EXPECT_LT(panel.r, 60) << "the panel is dark";

    ServiceOverlay::ShowDialog("Enjoying the walk?", "A rating helps other golfers find their way out.", "Rate",
                               "Not now", [](bool) {});
    f.Frame();
    if (const char* path = std::getenv("CF_DIALOG_PNG")) PngWriter::Save(grabber->frame, path);
    // Picture rows count down from the top, so +100 is below the centre (640, 360). A button 200
    // left and 150 down on a 1920x1080 screen lands 133 left and 100 down at 1280x720; the last
    // 100 moves the sample left of that point.
    rendertest::Rgba button = rendertest::PixelAt(grabber->frame, 640 - 133 - 100, 360 + 100);
    EXPECT_GT(button.r, 150) << "the confirm button is drawn";
    // The render system holds a pointer to this local canvas, which is destroyed before the
    // fixture, so it has to be taken out first.
    render->RemoveLayer(&canvas);
}
