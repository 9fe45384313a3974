// The in-game screenshot's frame: reading the drawn frame back, encoding it as
// a 24-bit PNG and writing it, at 1280x720 and 1920x1080. The picture is a sky
// gradient under film grain, as the game's frames are (grain is what makes a
// frame expensive to compress).
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/AsyncPngWriter.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/PngWriter.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Window.h"

using namespace platform;

namespace {

Image GrainyFrame(int w, int h) {
    Image image;
    image.width = w;
    image.height = h;
    image.rgba.resize(static_cast<size_t>(w) * h * 4);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> grain(-9, 9);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &image.rgba[(static_cast<size_t>(y) * w + x) * 4];
            const int base = 120 + 100 * y / h;
            p[0] = static_cast<uint8_t>(std::clamp(base + grain(random), 0, 255));
            p[1] = static_cast<uint8_t>(std::clamp(base - 20 + grain(random), 0, 255));
            p[2] = static_cast<uint8_t>(std::clamp(base - 40 + grain(random), 0, 255));
            p[3] = 255;
        }
    }
    image.version = 1;
    return image;
}

std::string OutPath() {
    return (std::filesystem::temp_directory_path() / "cf_bench_screenshot.png").string();
}

struct Frame {
    Engine engine;
    RenderSystem* render = nullptr;

    Frame(int w, int h) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // Mesa's GL libraries unload with each window; a second window after
        // that crashes in the driver. Keep them for the whole run.
        for (const char* lib : {"libGLdispatch.so.0", "libglapi.so.0", "libGL.so.1", "libEGL.so.1"})
            dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
        WindowOptions options;
        options.width = w;
        options.height = h;
        options.headless = true;
        std::string error;
        auto window = Window::Open(options, &error);
        if (!window) {
            fprintf(stderr, "bench_screenshot: %s\n", error.c_str());
            std::exit(1);
        }
        render = engine.AddSystem<RenderSystem>(std::move(window));
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 0, -25});
        cam->AddComponent<Camera>();
        auto* sky = GameObject::Create("Sky")->AddComponent<SpriteRenderer>();
        sky->shape = Shape::Rect({80, 40}).SetVerticalGradient(Color::FromBytes(206, 124, 55), Color::FromBytes(43, 46, 58));
        sky->transform()->SetPosition({0, 0, 10});
    }
    // Draws a frame and leaves it unpresented, as an end-of-frame routine finds it.
    void Draw() { render->Render(); }
    void Present() { render->EndFrame(); }
};

void Sizes(benchmark::internal::Benchmark* b) {
    b->Args({1280, 720})->Args({1920, 1080});
}

}  // namespace

// Reading the drawn frame back from the renderer.
static void BM_ScreenshotCapture(benchmark::State& state) {
    Frame frame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        state.PauseTiming();
        frame.Draw();
        state.ResumeTiming();
        Image image = frame.render->window()->renderer().ReadPixels();
        benchmark::DoNotOptimize(image.rgba.data());
        state.PauseTiming();
        frame.Present();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ScreenshotCapture)->Apply(Sizes)->Unit(benchmark::kMillisecond)->UseRealTime();

// Encoding a grainy frame as 24-bit PNG and writing it over the last one.
static void BM_ScreenshotEncodeAndWrite(benchmark::State& state) {
    Image image = GrainyFrame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const std::string path = OutPath();
    for (auto _ : state) {
        bool saved = PngWriter::Save(image, path);
        benchmark::DoNotOptimize(saved);
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_ScreenshotEncodeAndWrite)->Apply(Sizes)->Unit(benchmark::kMillisecond)->UseRealTime();

// Capture, encode and write all in the frame (what the frame would cost
// without the worker).
static void BM_ScreenshotWholeStep(benchmark::State& state) {
    Frame frame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const std::string path = OutPath();
    for (auto _ : state) {
        state.PauseTiming();
        frame.Draw();
        state.ResumeTiming();
        bool saved = frame.render->SaveScreenshot(path);
        benchmark::DoNotOptimize(saved);
        state.PauseTiming();
        frame.Present();
        state.ResumeTiming();
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_ScreenshotWholeStep)->Apply(Sizes)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the game's screenshot frame costs: the read-back and handing the
// picture to the worker; the encoding runs beside the frames that follow.
static void BM_ScreenshotFrameWithWorker(benchmark::State& state) {
    Frame frame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const std::string path = OutPath();
    AsyncPngWriter writer;
    for (auto _ : state) {
        state.PauseTiming();
        frame.Draw();
        state.ResumeTiming();
        bool started = writer.Start(frame.render->CaptureFrame(), path);
        benchmark::DoNotOptimize(started);
        state.PauseTiming();
        frame.Present();
        writer.Wait();
        state.ResumeTiming();
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_ScreenshotFrameWithWorker)->Apply(Sizes)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
