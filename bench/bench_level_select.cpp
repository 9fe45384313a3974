// The level select at thirty holes: the frame in which both lists are set up
// (buttons and pages made from their prefabs, texts laid out, hole pictures
// read), and a frame of the shown full-screen list while a finger swipes it.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "localization/LocalizationManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SystemLanguage.h"
#include "platform/engine/Transform.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasLayer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "progression/GamePrefManager.h"
#include "progression/SceneSwitcher.h"
#include "ui/CanvasScalerScript.h"
#include "ui/lists/FullScreenLevelScroll.h"
#include "ui/lists/HolePicture.h"
#include "ui/lists/SelectLevelScroll.h"

using namespace platform;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kLevels = 30;

// Owns the engine, window, preference store and canvas that the benchmarks build on. Members are
// destroyed in reverse order, so `canvasLayer` goes before `engine`, which holds the render
// system; the destructor therefore takes the layer out first.
struct Stage {
    Engine engine;
    RenderSystem* render = nullptr;
    InputSystem* input = nullptr;
    CanvasLayer canvasLayer;
    std::string dataDir;

    Stage() {
        // The last argument 0 keeps a driver already set in the environment. This has to come
        // before the window is opened, since SDL reads the variable when its video part starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowOptions options;
        options.headless = true;
        std::string error;
        auto window = Window::Open(options, &error);
        if (!window) {
            std::fprintf(stderr, "bench_level_select: %s\n", error.c_str());
            std::exit(1);
        }
        input = engine.AddSystem<InputSystem>();
        render = engine.AddSystem<RenderSystem>(std::move(window));
        engine.AddSystem<EventSystem>();
        render->AddLayer(&canvasLayer);
        Application::SetAssetsDir(CF_SOURCE_ASSETS);
        // The directory name is the same on each run, so leftovers are removed before the store
        // opens; otherwise scores from an interrupted run could be read back.
        dataDir = (std::filesystem::temp_directory_path() / "cf-bench-level-select").string();
        std::filesystem::remove_all(dataDir);
        Application::SetDataDir(dataDir);
        PlayerPrefs::Open(dataDir);
        SceneSwitcher::levels.clear();
        for (int i = 1; i <= kLevels; ++i) {
            // Pads to two digits: 9 gives "Hole09", 10 gives "Hole10".
            SceneSwitcher::levels.push_back((i < 10 ? "Hole0" : "Hole") + std::to_string(i));
            // Every hole but the last finished: thirty pages.
            if (i < kLevels)
                GamePrefManager::SetSceneScore(SceneSwitcher::levels.back(), 3);
        }
        auto* languages = GameObject::Create("Languages")->AddComponent<LocalizationManager>();
        languages->languageList = {{"lang/English.txt", SystemLanguage::English}};
        languages->ChangeLanguage(SystemLanguage::English);
        GameObject* root = GameObject::Create("Canvas");
        root->AddComponent<Canvas>();
        root->AddComponent<CanvasScalerScript>();
        canvas = root->transform();
    }
    ~Stage() {
        render->RemoveLayer(&canvasLayer);
        PlayerPrefs::Close();
        std::filesystem::remove_all(dataDir);
    }

    // Reads one pixel back, which makes SDL carry out the draw commands it has queued, so a clock
    // stopped after this call includes that work. The final 4 is the row pitch in bytes: one pixel
    // of four bytes.
    void Finish() {
        uint32_t pixel;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(render->window()->renderer().sdl(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
    }

    // Makes a window under the canvas with an empty "Content" object as its first child; MakeLists
    // relies on that position when it calls GetChild(0).
    RectTransform* MakeWindow(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        auto* rt = go->AddComponent<RectTransform>();
        go->transform()->SetParent(canvas, false);
        GameObject* content = GameObject::Create("Content");
        content->AddComponent<RectTransform>();
        content->transform()->SetParent(go->transform(), false);
        return rt;
    }

    Transform* canvas = nullptr;
};

// Built on the first call and kept until the process exits, so repeated runs of a benchmark
// function share one engine and window. Each run must therefore remove the lists it made.
Stage& TheStage() {
    static Stage stage;
    return stage;
}

// Stands in for the interface controller: sets both lists up before its first frame.
class LevelSelectOwner : public Behaviour {
    CF_COMPONENT(LevelSelectOwner)
public:
    Ref<SelectLevelScroll> grid;
    Ref<FullScreenLevelScroll> pages;
    void Start() override {
        grid->SetUp([](int) {});
        pages->SetUp(0, [](int) {});
    }
};

struct Lists {
    SelectLevelScroll* grid = nullptr;
    FullScreenLevelScroll* pages = nullptr;
    GameObject* owner = nullptr;
};

// Builds both windows and the owner but runs no frame. The owner's references are filled in before
// returning, because its Start uses them in the next frame; that frame carries the set-up cost.
Lists MakeLists(Stage& stage, bool showGrid) {
    Lists lists;
    RectTransform* gridWindow = stage.MakeWindow("LevelGrid");
    lists.grid = gridWindow->gameObject()->AddComponent<SelectLevelScroll>();
    lists.grid->rectTransform = gridWindow;
    lists.grid->content = gridWindow->transform()->GetChild(0)->GetComponent<RectTransform>();
    lists.grid->canvasGroup = gridWindow->gameObject()->AddComponent<CanvasGroup>();
    gridWindow->gameObject()->SetActive(showGrid);
    RectTransform* pageWindow = stage.MakeWindow("LevelPages");
    pageWindow->gameObject()->AddComponent<RectMask2D>();
    lists.pages = pageWindow->gameObject()->AddComponent<FullScreenLevelScroll>();
    lists.pages->rectTransform = pageWindow;
    lists.pages->content = pageWindow->transform()->GetChild(0)->GetComponent<RectTransform>();
    lists.owner = GameObject::Create("Owner");
    auto* owner = lists.owner->AddComponent<LevelSelectOwner>();
    owner->grid = lists.grid;
    owner->pages = lists.pages;
    return lists;
}

// Runs a frame after the destroy calls so that the next lists start from a stage that has
// processed them. The pointers in `lists` must not be used afterwards.
void Drop(Stage& stage, Lists& lists) {
    platform::Destroy(lists.grid->gameObject());
    platform::Destroy(lists.pages->gameObject());
    platform::Destroy(lists.owner);
    stage.engine.Frame(kDt);
}

double Millis(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The set-up frame, pictures read afresh each time; the longest of them and
// the frames after it are reported as counters.
void BM_LevelSelectSetUpFrame(benchmark::State& state) {
    Stage& stage = TheStage();
    double longest = 0.0;
    double longestAfter = 0.0;
    size_t pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        HolePicture::Clear();
        Lists lists = MakeLists(stage, false);
        state.ResumeTiming();
        // A separate clock is kept because the library reports an average over the passes, while
        // `longest` needs each pass by itself.
        auto start = std::chrono::steady_clock::now();
        stage.engine.Frame(kDt);
        stage.Finish();
        longest = std::max(longest, Millis(std::chrono::steady_clock::now() - start));
        state.PauseTiming();
        // Read only after the first frame, since the owner's Start is what sets the pages up.
        pages = lists.pages->listLevels.size();
        // These five frames are outside the library's timing but on the local clock, so work that
        // spills over from the set-up shows in `longestAfter`.
        for (int i = 0; i < 5; ++i) {
            auto t = std::chrono::steady_clock::now();
            stage.engine.Frame(kDt);
            stage.Finish();
            longestAfter = std::max(longestAfter, Millis(std::chrono::steady_clock::now() - t));
        }
        Drop(stage, lists);
        // The timer has to be running again when the loop ends its pass.
        state.ResumeTiming();
    }
    state.counters["longest_setup_ms"] = longest;
    state.counters["longest_next_ms"] = longestAfter;
    state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_LevelSelectSetUpFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// The full-screen list shown and a finger going back and forth across it.
void BM_LevelPagesSwipeFrame(benchmark::State& state) {
    Stage& stage = TheStage();
    Lists lists = MakeLists(stage, false);
    // Lets the owner's Start set the lists up before the window size is read and before timing
    // begins.
    stage.engine.Frame(kDt);
    // Scales the window's size from canvas units to the units used for the touch positions below.
    const Vector2 size = lists.pages->rectTransform->size() * CanvasScalerScript::scaleFactor;
    const float y = size.y * 0.5f;
    float x = size.x * 0.8f;
    float step = -24.0f;
    // No frame runs here, so the press and the first move reach the same timed frame.
    stage.input->Push(InputEvent::Touch(InputEventType::PointerDown, 1, {x, y}));
    double longest = 0.0;
    for (auto _ : state) {
        x += step;
        // Turns the finger round once it passes 20% or 80% of the width. With a width of 1000 it
        // starts at 800, reaches 200 on move 25 and 176 on move 26, which flips the step; move 27
        // is back at 200, so it does not flip twice.
        if (x < size.x * 0.2f || x > size.x * 0.8f)
            step = -step;
        stage.input->Push(InputEvent::Touch(InputEventType::PointerMove, 1, {x, y}));
        auto start = std::chrono::steady_clock::now();
        stage.engine.Frame(kDt);
        stage.Finish();
        longest = std::max(longest, Millis(std::chrono::steady_clock::now() - start));
    }
    // Lifts the finger and runs a frame to deliver it, so the shared input system is not left with
    // a touch held down for the next run.
    stage.input->Push(InputEvent::Touch(InputEventType::PointerUp, 1, {x, y}));
    stage.engine.Frame(kDt);
    state.counters["longest_ms"] = longest;
    state.counters["offset"] = lists.pages->contentX();
    // Counts the draw list of the frame after the release, not of a timed one; it must be read
    // before Drop runs another frame without the lists.
    state.counters["triangles"] = static_cast<double>(stage.render->drawList().TriangleCount());
    Drop(stage, lists);
}
BENCHMARK(BM_LevelPagesSwipeFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
