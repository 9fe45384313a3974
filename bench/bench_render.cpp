// Frame cost of the world renderer against bare SDL_RenderGeometry calls for
// the same triangles: a 1280x720 offscreen frame of about 2,000 large,
// alpha-blended triangles in parallax layers.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Window.h"

using namespace platform;

namespace {

// A skyline block: a concave outline of 12 points (10 triangles).
Shape Building(float w, float h, Color c) {
    // The outline stands on y = 0 and is centred on x = 0, so a block's position is the middle of
    // its base. The steps cut into the roof line make it concave.
    float x = w * 0.5f;
    return Shape::Polygon({{-x, 0}, {x, 0}, {x, h * 0.8f}, {x * 0.6f, h * 0.8f}, {x * 0.6f, h}, {x * 0.2f, h},
                           {x * 0.2f, h * 0.9f}, {-x * 0.2f, h * 0.9f}, {-x * 0.2f, h * 0.95f}, {-x * 0.6f, h * 0.95f},
                           {-x * 0.6f, h * 0.7f}, {-x, h * 0.7f}},
                          c);
}

// Engine, headless window and a layered scene of ~2,000 triangles.
struct Scene {
    Engine engine;
    // Points at the system created by AddSystem on the engine above. The benchmarks reach the
    // window, the SDL renderer and the draw list through it.
    RenderSystem* render = nullptr;

    Scene() {
        // The last argument 0 keeps a driver already set in the environment. This has to come
        // before the window is opened, when SDL picks its video driver.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowOptions options;
        options.headless = true;
        std::string error;
        auto window = Window::Open(options, &error);
        if (!window) {
            fprintf(stderr, "bench_render: %s\n", error.c_str());
            std::exit(1);
        }
        render = engine.AddSystem<RenderSystem>(std::move(window));
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 4, -25});
        cam->AddComponent<Camera>()->fieldOfView = 18.0f;
        auto sky = GameObject::Create("Sky")->AddComponent<SpriteRenderer>();
        // The sky lies 85 units from the camera, where the view is about 2 * tan(9°) * 85 = 27
        // high and 48 wide, so an 80 by 40 rectangle fills the picture.
        sky->shape = Shape::Rect({80, 40}).SetVerticalGradient(Color::FromBytes(206, 124, 55), Color::FromBytes(43, 46, 58));
        sky->transform()->SetPosition({0, 4, 60});
        sky->sortingOrder = -100;
        const float depths[] = {30, 15, 6, 0};
        // Starts at 2 for the sky's rectangle. The blocks add 4 * 50 * 10 = 2,000.
        int triangles = 2;
        for (int layer = 0; layer < 4; ++layer) {
            float z = depths[layer];
            // Layers run from far to near and get darker: 0.35, 0.25, 0.15, 0.05.
            float shade = 0.35f - 0.1f * layer;
            for (int i = 0; i < 50; ++i) {
                auto* sr = GameObject::Create("Block")->AddComponent<SpriteRenderer>();
                // Spread over the visible width at this depth, overlapping.
                float halfWidth = std::tan(9.0f * Mathf::Deg2Rad) * (z + 25.0f) * 16.0f / 9.0f;
                // The remainders vary the sizes in a repeatable way, here 1.5 to 4.5 before
                // scaling. Scaling by distance (2.2 at z = 30, 1 at z = 0) keeps the blocks
                // equally large on screen in every layer, so far layers cover as many pixels as
                // near ones.
                float w = (1.5f + (i * 37 % 11) * 0.3f) * (z + 25.0f) / 25.0f;
                float h = (2.0f + (i * 53 % 17) * 0.5f) * (z + 25.0f) / 25.0f;
                sr->shape = Building(w, h, Color(shade * 0.8f, shade * 0.85f, shade, 0.85f));
                // Centres each block in one of 50 equal slots across the view. At z = 0 the half
                // width is about 7.04, so a slot is 0.28 wide while a block is at least 1.5, which
                // gives the heavy overlap.
                sr->transform()->SetPosition({-halfWidth + (i + 0.5f) * 2.0f * halfWidth / 50.0f, -2.0f - layer * 0.5f, z});
                sr->sortingOrder = layer;
                triangles += static_cast<int>(sr->shape.mesh()->TriangleCount());
            }
        }
        triangles_ = triangles;
    }
    // Waits until the frame is really drawn (reading a pixel flushes the GPU queue).
    void Finish() {
        uint32_t pixel;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(render->window()->renderer().sdl(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
    }
    void Frame() {
        // Render and present as the frame loop does, with the flush before the present.
        render->Render();
        Finish();
        render->EndFrame();
    }
    int triangles_ = 0;
};

// The same triangles as prepared SDL vertices: what a hand-written renderer would submit.
struct BareFrame {
    std::vector<std::vector<SDL_Vertex>> batches;
    std::vector<std::vector<int>> indices;

    // Copies the list, converting colours from floats to bytes by truncation: an alpha of 0.85
    // becomes 216. Texture coordinates stay 0 because Draw passes no texture. Entry i of batches
    // belongs with entry i of indices.
    explicit BareFrame(const DrawList& list) {
        for (const DrawBatch& b : list.batches()) {
            std::vector<SDL_Vertex> v;
            for (const DrawVertex& d : b.vertices)
                v.push_back({{d.position.x, d.position.y},
                             {static_cast<Uint8>(d.color.r * 255), static_cast<Uint8>(d.color.g * 255),
                              static_cast<Uint8>(d.color.b * 255), static_cast<Uint8>(d.color.a * 255)},
                             {0, 0}});
            batches.push_back(std::move(v));
            indices.push_back(b.indices);
        }
    }
    // Untextured geometry takes its blending from the renderer's draw blend mode, so that is set
    // here on every call. Without it the triangles could be drawn opaque and the comparison would
    // not be like for like.
    void Draw(SDL_Renderer* r) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        for (size_t i = 0; i < batches.size(); ++i)
            SDL_RenderGeometry(r, nullptr, batches[i].data(), static_cast<int>(batches[i].size()), indices[i].data(),
                               static_cast<int>(indices[i].size()));
    }
};

// Built on the first call and kept until exit, so the benchmarks share one window and one set of
// objects.
Scene& SharedScene() {
    static Scene scene;
    return scene;
}

void BM_WorldRendererFrame(benchmark::State& state) {
    Scene& scene = SharedScene();
    // One untimed frame first, so that first-use costs stay out of the measurement.
    scene.Frame();
    for (auto _ : state) scene.Frame();
    state.counters["triangles"] = static_cast<double>(scene.render->drawList().TriangleCount());
}
// Wall time, because drawing done by the driver or the GPU outside this thread would not show up
// in CPU time.
BENCHMARK(BM_WorldRendererFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareRenderGeometryFrame(benchmark::State& state) {
    Scene& scene = SharedScene();
    // Render fills the draw list, BareFrame copies it, and EndFrame completes that frame before
    // the bare loop takes over the same SDL renderer.
    scene.render->Render();
    BareFrame bare(scene.render->drawList());
    scene.render->EndFrame();
    SDL_Renderer* r = scene.render->window()->renderer().sdl();
    for (auto _ : state) {
        bare.Draw(r);
        scene.Finish();
        SDL_RenderPresent(r);
    }
    state.counters["triangles"] = static_cast<double>(scene.render->drawList().TriangleCount());
}
BENCHMARK(BM_BareRenderGeometryFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Both, interleaved frame by frame so that the machine's load hits them alike.
void BM_RatioToBare(benchmark::State& state) {
    Scene& scene = SharedScene();
    scene.render->Render();
    BareFrame bare(scene.render->drawList());
    scene.render->EndFrame();
    SDL_Renderer* r = scene.render->window()->renderer().sdl();
    using Clock = std::chrono::steady_clock;
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        // t1 ends our half and starts the bare one. Both halves wait in Finish and then present,
        // so neither leaves queued drawing for the other to pay for.
        auto t0 = Clock::now();
        scene.Frame();
        auto t1 = Clock::now();
        bare.Draw(r);
        scene.Finish();
        SDL_RenderPresent(r);
        auto t2 = Clock::now();
        ours += std::chrono::duration<double, std::milli>(t1 - t0).count();
        theirs += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    // Averages per iteration. With 6 ms for ours and 5 ms for the bare calls the ratio is 1.2;
    // above 1 means the world renderer is slower.
    state.counters["ours_ms"] = ours / static_cast<double>(state.iterations());
    state.counters["bare_ms"] = theirs / static_cast<double>(state.iterations());
    state.counters["ratio"] = theirs > 0 ? ours / theirs : 0.0;
}
// The time reported for this benchmark covers both halves together; the counters hold the separate
// figures.
BENCHMARK(BM_RatioToBare)->Unit(benchmark::kMillisecond)->UseRealTime();

// The CPU side alone: gathering, sorting, projecting into the draw list.
void BM_BuildDrawListOnly(benchmark::State& state) {
    Scene& scene = SharedScene();
    // A list apart from the render system's own, emptied before each build so that every pass
    // starts from the same state. Nothing is presented or read back here.
    DrawList list;
    for (auto _ : state) {
        list.Clear();
        scene.render->world().Build(scene.engine, Camera::main(), list);
        benchmark::DoNotOptimize(list.TriangleCount());
    }
}
BENCHMARK(BM_BuildDrawListOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
