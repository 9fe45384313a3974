// The film grain's share of a 1280x720 frame (the same frame drawn with and
// without it), and a whole frame of the interface testbed with every list,
// the dots, the title strip, the panel and the animated buttons shown.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Window.h"
#include "platform/ui/CanvasLayer.h"
#include "platform/ui/EventSystem.h"
#include "ui/PostProcessing.h"

using namespace platform;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A headless 1280x720 engine that draws the world and the interface.
struct Stage {
    Engine engine;
    RenderSystem* render = nullptr;
    CanvasLayer canvasLayer;

    Stage() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowOptions options;
        options.headless = true;
        std::string error;
        auto window = Window::Open(options, &error);
        if (!window) {
            std::fprintf(stderr, "bench_ui: %s\n", error.c_str());
            std::exit(1);
        }
        engine.AddSystem<InputSystem>();
        render = engine.AddSystem<RenderSystem>(std::move(window));
        engine.AddSystem<EventSystem>();
        render->AddLayer(&canvasLayer);
    }
    ~Stage() { render->RemoveLayer(&canvasLayer); }

    // Waits until the frame is really drawn (reading a pixel flushes the queue).
    void Finish() {
        uint32_t pixel;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(render->window()->renderer().sdl(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
    }
};

// One engine and window for the whole run: windows are not made and dropped
// per benchmark.
Stage& TheStage() {
    static Stage stage;
    return stage;
}

// The grain scene: a sky over the whole picture and the grain camera.
PostProcessing* GrainScene() {
    static Ref<PostProcessing> post;
    if (post)
        return post.get();
    TheStage();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 4, -25});
    cam->AddComponent<Camera>()->fieldOfView = 18.0f;
    auto* sky = GameObject::Create("Sky")->AddComponent<SpriteRenderer>();
    sky->shape = Shape::Rect({80, 40}).SetVerticalGradient(Color::FromBytes(206, 124, 55), Color::FromBytes(43, 46, 58));
    sky->transform()->SetPosition({0, 4, 60});
    post = cam->AddComponent<PostProcessing>();
    return post.get();
}

void GrainFrame(benchmark::State& state, bool grain) {
    Stage& stage = TheStage();
    PostProcessing* post = GrainScene();
    post->SetEnabled(grain);
    for (auto _ : state) {
        stage.engine.Frame(kDt);
        stage.Finish();
    }
    state.counters["grain"] = post->GetComponent<Camera>()->postProcessMaterial ? 1 : 0;
}

void BM_FrameWithGrain(benchmark::State& state) { GrainFrame(state, true); }
BENCHMARK(BM_FrameWithGrain)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FrameWithoutGrain(benchmark::State& state) { GrainFrame(state, false); }
BENCHMARK(BM_FrameWithoutGrain)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TestListsFrame(benchmark::State& state) {
    Stage& stage = TheStage();
    Application::SetAssetsDir(CF_SOURCE_ASSETS);
    std::string error;
    if (!SceneManager::LoadSceneNow("testbeds/TestLists", &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 30; ++i)
        stage.engine.Frame(kDt);
    for (auto _ : state) {
        stage.engine.Frame(kDt);
        stage.Finish();
    }
    state.counters["triangles"] = static_cast<double>(stage.render->drawList().TriangleCount());
}
BENCHMARK(BM_TestListsFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
