#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "platform/anim/SkeletonAnimation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/PngWriter.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/UiLayer.h"
#include "platform/render/Window.h"

using namespace platform;

namespace {

constexpr int kSize = 480;
constexpr float kCameraDistance = 2.2f;
const Color kSky = Color::FromBytes(0xB9, 0xA4, 0x8F);  // the smoke-noon menu colour

// The GL driver libraries come and go with each window, and what they keep for
// the process then shows as leaks no suppression can name; keeping them
// loaded for the whole run leaves those allocations reachable.
void KeepGlDriversLoaded() {
    static const bool pinned = [] {
        for (const char* lib : {"libGLdispatch.so.0", "libglapi.so.0", "libGL.so.1", "libEGL.so.1",
                                "libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
            dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
        return true;
    }();
    (void)pinned;
}

// Draws a skeleton player through the interface path (logical pixels).
class PlayerLayer : public UiLayer {
public:
    SkeletonPlayer* player = nullptr;
    Affine2 toPixels;
    void Draw(DrawList& list) override { player->Draw(list, toPixels, {2.0f, -2.0f}, Color::white()); }
};

// Renders the golfer in chosen poses through the real renderer and writes each
// frame to <build dir>/anim_frames/<name>.png for people to look at. The checks make sure the picture is
// where the skeleton's bounds say: the game measures the golfer's on-screen height from them.
class GolferFrames : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        KeepGlDriversLoaded();
        std::string error;
        WindowOptions options;
        options.width = kSize;
        options.height = kSize;
        options.headless = true;
        options.software = true;
        auto window = Window::Open(options, &error);
        if (!window)
            GTEST_SKIP() << "no offscreen window: " << error;
        render = engine.AddSystem<RenderSystem>(std::move(window));
        GameObject* cam = GameObject::Create("camera");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<Camera>();
        camera->backgroundColor = kSky;
        cam->transform()->SetPosition({0.0f, 0.5f, -kCameraDistance});
        outDir = std::filesystem::path(CF_GAME_BINARY).parent_path() / "anim_frames";
        std::filesystem::create_directories(outDir);
    }

    // Poses a fresh golfer at `time` seconds into `clip` and draws one frame.
    SkeletonAnimation* Pose(const std::string& clip, float time, bool loop = false) {
        if (golfer)
            engine.DestroyImmediate(golfer);
        golfer = GameObject::Create("golfer");
        auto* sa = golfer->AddComponent<SkeletonAnimation>();
        sa->rig = "golfer";
        sa->timeScale = 0.0f;  // hold the pose while the frame is drawn
        sa->state().SetAnimation(0, clip, loop);
        sa->state().Update(time);
        sa->player().Pose();
        engine.Frame(1.0f / 60.0f);
        return sa;
    }

    Image Save(const std::string& name) {
        Image frame = render->window()->renderer().ReadPixels();
        std::string path = (outDir / (name + ".png")).string();
        EXPECT_TRUE(PngWriter::Save(frame, path)) << path;
        std::cout << "[ frame    ] " << path << "\n";
        return frame;
    }

    static bool IsBody(const Image& img, int x, int y) {
        const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
        return p[0] < 40 && p[1] < 40 && p[2] < 40;
    }

    // Dark pixels' box in pixels (origin top-left); false when there are none.
    static bool BodyBox(const Image& img, int& x0, int& y0, int& x1, int& y1) {
        x0 = y0 = 1 << 30;
        x1 = y1 = -1;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (IsBody(img, x, y)) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
        return x1 >= 0;
    }

    // The drawn silhouette fills the projected skeleton bounds.
    void ExpectDrawnWithinBounds(SkeletonAnimation* sa, const Image& img) {
        SkeletonBounds b = sa->bounds();
        Vector2 lo, hi;
        ASSERT_TRUE(camera->WorldToPixel({b.min.x, b.max.y, 0.0f}, lo));
        ASSERT_TRUE(camera->WorldToPixel({b.max.x, b.min.y, 0.0f}, hi));
        int x0, y0, x1, y1;
        ASSERT_TRUE(BodyBox(img, x0, y0, x1, y1));
        EXPECT_NEAR(x0, lo.x, 3.0f);
        EXPECT_NEAR(y0, lo.y, 3.0f);
        EXPECT_NEAR(x1, hi.x, 3.0f);
        EXPECT_NEAR(y1, hi.y, 3.0f);
    }

    // Pixels of the warm rim light: redder than the sky, darker than it.
    static int RimPixels(const Image& img) {
        int n = 0;
        for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
            int r = img.rgba[i], g = img.rgba[i + 1], b = img.rgba[i + 2];
            if (r > 80 && r < 130 && r - b > 35 && g < 90)
                ++n;
        }
        return n;
    }

    Engine engine;
    RenderSystem* render = nullptr;
    Camera* camera = nullptr;
    GameObject* golfer = nullptr;
    std::filesystem::path outDir;
};

TEST_F(GolferFrames, IdleBackswingFollowThroughAndWalk) {
    struct Shot {
        const char* name;
        const char* clip;
        float time;
        bool loop;
    };
    const Shot shots[] = {
        {"golfer_idle", "idle", 0.0f, true},
        {"golfer_backswing_top", "swing_strong", 0.47f, false},
        {"golfer_follow_through", "swing_strong", 1.0f, false},
        {"golfer_walk", "walk", 0.1f, true},
        {"golfer_flight", "flight", 0.2f, true},
    };
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.name);
        SkeletonAnimation* sa = Pose(s.clip, s.time, s.loop);
        Image img = Save(s.name);
        ExpectDrawnWithinBounds(sa, img);
        EXPECT_GT(RimPixels(img), 100);
    }
}

TEST_F(GolferFrames, InterfacePlayerDrawsTheSameRig) {
    SkeletonPlayer player;
    std::string error;
    ASSERT_TRUE(player.Load("golfer", &error)) << error;
    player.state().SetAnimation(0, "victory", false);
    player.Update(0.45f);
    PlayerLayer layer;
    layer.player = &player;
    layer.toPixels = {150.0f, 0.0f, 0.0f, -150.0f, 120.0f, 400.0f};  // 150 px a unit, feet at (120, 400)
    render->AddLayer(&layer);
    engine.Frame(1.0f / 60.0f);
    Image img = Save("golfer_ui_victory");
    render->RemoveLayer(&layer);
    Vector2 mn, mx;
    player.skeleton().ComputeBounds(layer.toPixels, mn, mx);
    int x0, y0, x1, y1;
    ASSERT_TRUE(BodyBox(img, x0, y0, x1, y1));
    EXPECT_NEAR(x0, mn.x, 2.0f);
    EXPECT_NEAR(y0, mn.y, 2.0f);
    EXPECT_NEAR(x1, mx.x, 2.0f);
    EXPECT_NEAR(y1, mx.y, 2.0f);
}

}  // namespace
