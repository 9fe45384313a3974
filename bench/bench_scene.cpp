// Scene load cost for a 500-object scene file, against parsing the same JSON alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"

namespace {

// Returns the scene as compact JSON text, with ids and names made unique by the index.
std::string MakeScene(int objects) {
    nlohmann::json doc;
    doc["objects"] = nlohmann::json::array();
    for (int i = 0; i < objects; ++i) {
        nlohmann::json o;
        o["id"] = "o" + std::to_string(i);
        o["name"] = "Object" + std::to_string(i);
        // Object 10, for example, lands at (5.0, 0.75, 6.0) with rotation 10.
        o["position"] = {i * 0.5, (i % 7) * 0.25, (i % 3) * 6.0};
        o["rotation"] = i % 90;
        // Every object carries the components the scene already has registered
        // (physics colliders when that layer is linked), to load real fields.
        o["components"] = nlohmann::json::array();
        // Without a registered BoxCollider2D the components array stays empty, so timings compare
        // only between builds that link the same layers.
        if (platform::ComponentRegistry::Has("BoxCollider2D"))
            o["components"].push_back({{"type", "BoxCollider2D"}, {"size", {1.0, 0.5}}});
        doc["objects"].push_back(o);
    }
    return doc.dump();
}

struct Fixture {
    std::filesystem::path dir;
    std::string text;
    Fixture() {
        dir = std::filesystem::temp_directory_path() / "cf_bench_scene";
        std::filesystem::create_directories(dir / "scenes");
        text = MakeScene(500);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a load reads it. A later run overwrites it.
        std::ofstream(dir / "scenes" / "big.json") << text;
        platform::Application::SetAssetsDir(dir.string());
    }
};

Fixture& TheFixture() {
    static Fixture f;
    return f;
}

void BM_SceneLoad500(benchmark::State& state) {
    // Called for its side effects: it writes the scene file and sets the assets directory that the
    // name "big" is looked up in.
    TheFixture();
    platform::Engine engine;
    for (auto _ : state) {
        bool ok = platform::SceneManager::LoadSceneNow("big");
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_SceneLoad500)->Unit(benchmark::kMillisecond);

void BM_JsonParseOnly500(benchmark::State& state) {
    // Parses text already in memory, so the gap to BM_SceneLoad500 includes reading the file as
    // well as building the objects.
    const std::string& text = TheFixture().text;
    for (auto _ : state) {
        auto j = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(j);
    }
}
BENCHMARK(BM_JsonParseOnly500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
