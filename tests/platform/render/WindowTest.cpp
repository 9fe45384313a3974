/*
 * Opens windows on SDL's headless video and checks their logical size, event pumping, drawing,
 * clipping and letterboxing. The drawing cases fill a DrawList, then call BeginFrame, Draw and
 * ReadPixels in that order and compare chosen pixels. The text case instead hands a layer to the
 * fixture's render system and inspects the frame that comes back. Screen is static state shared by
 * the windows, so it is read only after one has been opened.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "support/RenderFixture.h"
#include "platform/render/DrawList.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/UiLayer.h"

using namespace platform;
using rendertest::Near;
using rendertest::PixelAt;

namespace {

// Headless video is selected before Window::Open because SDL picks its driver when the video
// subsystem starts. On refusal the returned pointer is null and error holds the reason.
std::unique_ptr<Window> OpenHeadless(int w, int h, bool software, std::string* error) {
    rendertest::UseHeadlessVideo();
    WindowOptions options;
    options.width = w;
    options.height = h;
    options.headless = true;
    options.software = software;
    return Window::Open(options, error);
}

TEST(WindowTest, HeadlessWindowFixesTheLogicalScreen) {
    std::string error;
    auto window = OpenHeadless(400, 300, false, &error);
    ASSERT_TRUE(window) << error;
    EXPECT_EQ(Screen::width(), 400);
    EXPECT_EQ(Screen::height(), 300);
    EXPECT_FLOAT_EQ(Screen::dpi(), 96.0f);  // the offscreen display reports none
    EXPECT_TRUE(window->headless());
    EXPECT_TRUE(window->renderer().accelerated()) << window->renderer().name();
    auto soft = OpenHeadless(400, 300, true, &error);
    ASSERT_TRUE(soft) << error;
    EXPECT_EQ(soft->renderer().name(), "software");
}

TEST(WindowTest, BadSizesAreRefusedWithAReason) {
    std::string error;
    EXPECT_FALSE(OpenHeadless(0, 300, false, &error));
    EXPECT_FALSE(error.empty());
}

TEST(WindowTest, EveryEventReachesTheCallbackAndQuitAndFocusAreReported) {
    std::string error;
    auto window = OpenHeadless(320, 180, false, &error);
    ASSERT_TRUE(window) << error;
    // Draining first matters for the focus check below: a focus gain left over from opening the
    // window would otherwise be reported together with the pushed events.
    window->PumpEvents();  // whatever the driver queued at start
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    SDL_PushEvent(&key);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    int keys = 0, seen = 0;
    WindowEvents events = window->PumpEvents([&](const SDL_Event& e) {
        ++seen;
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_SPACE) ++keys;
    });
    EXPECT_EQ(keys, 1);
    // A lower bound, because the driver may add events of its own to the three pushed here.
    EXPECT_GE(seen, 3);
    EXPECT_TRUE(events.quit);
    EXPECT_TRUE(events.focusLost);
    EXPECT_FALSE(events.focusGained);
    // The quit flag belongs to one pump only; a second pump starts from a fresh result.
    EXPECT_FALSE(window->PumpEvents().quit);
}

TEST(WindowTest, SoftwareAndAcceleratedRenderersDrawTheSameFlatShapes) {
    DrawList list;
    list.AddTriangle({10, 10}, {150, 20}, {40, 90}, {1, 0.5f, 0, 1});
    list.AddRect({60, 40}, {50, 30}, {0, 0, 1, 0.5f});
    std::string error;
    Image frames[2];
    // Index 0 holds the accelerated frame and index 1 the software one. Each window closes at the
    // end of its pass, so the pixels are kept in an Image that outlives it.
    for (int soft = 0; soft < 2; ++soft) {
        auto window = OpenHeadless(160, 100, soft == 1, &error);
        ASSERT_TRUE(window) << error;
        window->renderer().BeginFrame(Color::black());
        window->renderer().Draw(list);
        frames[soft] = window->renderer().ReadPixels();
    }
    // Equal sizes are asserted because the loop below indexes both buffers with one counter.
    ASSERT_EQ(frames[0].rgba.size(), frames[1].rgba.size());
    int differing = 0;
    for (size_t i = 0; i < frames[0].rgba.size(); ++i)
        differing += std::abs(frames[0].rgba[i] - frames[1].rgba[i]) > 8;
    EXPECT_LT(differing, 200);  // edge pixels may round differently
    // At (80, 50) the half-transparent blue lies over the orange triangle: red 0.5 * 1 gives 128,
    // green 0.5 * 0.5 gives 64, and blue 0.5 * 1 gives 128.
    EXPECT_TRUE(Near(PixelAt(frames[0], 80, 50), 128, 64, 128, 4));
}

TEST(WindowTest, ClipRectanglesCutTheirBatches) {
    std::string error;
    auto window = OpenHeadless(160, 100, false, &error);
    ASSERT_TRUE(window) << error;
    DrawList list;
    // The clip starts at (20, 20) and is 40 wide and 30 high, so it keeps x 20 to 60 and y 20 to
    // 50 of a rectangle that would fill the screen. The last two samples fall left of it and below
    // it.
    list.AddRect({0, 0}, {160, 100}, {0, 1, 0, 1}, ClipRect{20, 20, 40, 30});
    window->renderer().BeginFrame(Color::black());
    window->renderer().Draw(list);
    Image f = window->renderer().ReadPixels();
    EXPECT_TRUE(Near(PixelAt(f, 30, 30), 0, 255, 0));
    EXPECT_TRUE(Near(PixelAt(f, 10, 30), 0, 0, 0));
    EXPECT_TRUE(Near(PixelAt(f, 30, 60), 0, 0, 0));
}

// Draws the line at its own pixel size, so the loops in the test can walk the same rectangle from
// (20, 20) without scaling.
class TextLayer : public UiLayer {
public:
    TextImage line;
    void Draw(DrawList& list) override {
        list.AddImage(line.image, {20, 20}, {float(line.image->width), float(line.image->height)}, {1, 1, 0, 1});
    }
};

class TextOnScreenTest : public rendertest::RenderFixture {};

TEST_F(TextOnScreenTest, TextDrawsThroughTheDrawListInItsTint) {
    TextLayer layer;
    layer.line = render->text().RenderLine("Hole 1 \xE5\x9F\x8E", TextStyle{28, false, false, ""});
    ASSERT_TRUE(layer.line.image);
    render->AddLayer(&layer);
    const Image& f = Frame();
    // The layer lives on the stack and was registered by address, so it is taken out before the
    // test returns.
    render->RemoveLayer(&layer);
    int yellow = 0;
    for (int y = 20; y < 20 + layer.line.height; ++y) {
        for (int x = 20; x < 20 + layer.line.image->width && x < kW; ++x) {
            auto p = PixelAt(f, x, y);
            // Only nearly solid pixels count; the soft edges of the glyphs mix with the background
            // and miss these limits.
            if (p.r > 200 && p.g > 200 && p.b < 60) ++yellow;
        }
    }
    EXPECT_GT(yellow, 100);
    EXPECT_TRUE(Near(PixelAt(f, 5, 5), 10, 20, 30));
}

}  // namespace

namespace {

TEST(WindowTest, ResizedWindowKeepsTheLogicalPictureLetterboxed) {
    std::string error;
    auto window = OpenHeadless(320, 180, true, &error);
    ASSERT_TRUE(window) << error;
    // The scale is the smaller of 640 / 320 = 2 and 480 / 180 = 2.67, so the picture becomes 640 x
    // 360 and leaves bars of 60 pixels above and below. The pump that follows delivers the resize
    // before anything is drawn.
    SDL_SetWindowSize(window->sdlWindow(), 640, 480);
    WindowEvents events = window->PumpEvents();
    EXPECT_TRUE(events.resized);
    EXPECT_EQ(events.width, 640);
    EXPECT_EQ(Screen::width(), 320);  // the logical screen never changes
    DrawList list;
    list.AddRect({0, 0}, {320, 180}, {1, 0, 0, 1});
    window->renderer().BeginFrame(Color::black());
    window->renderer().Draw(list);
    Image f = window->renderer().ReadPixels();
    // The picture fills the width; bars above and below are not part of it.
    EXPECT_EQ(f.width, 640);
    EXPECT_EQ(f.height, 360);
    EXPECT_TRUE(Near(PixelAt(f, 0, 0), 255, 0, 0));
    EXPECT_TRUE(Near(PixelAt(f, 639, 359), 255, 0, 0));
}

}  // namespace
