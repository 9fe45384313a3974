/*
 * Checks the game's shipped art against what its code reads from it: prefabs, preview scenes,
 * ground outlines and rendered pixels. The fixture points the application at the source assets,
 * and its helpers list and parse the JSON files there. The level list decides which holes need a
 * preview and an outline, so a newly added hole fails here until both exist. The last fixture
 * builds on the first: it renders a preview to an image and leaves the ball's screen position
 * behind for the pixel checks that follow.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/PngWriter.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "support/LevelList.h"
#include "support/RenderFixture.h"

namespace fs = std::filesystem;

namespace {

// Exactly one file per hole of the level list (the ending has no art preview or ground of its own).
void ExpectOnePerHole(std::vector<std::string> names, const std::string& prefix, const std::string& suffix = "") {
    // Built from the level list rather than from the files, so a hole without a file shows up as
    // well as a file without a hole.
    std::vector<std::string> expected;
    for (const std::string& scene : ShippedLevelList())
        if (scene.rfind("Hole", 0) == 0)
            expected.push_back(prefix + scene + suffix);
    // Both lists are sorted because the level list has its own order; the comparison then fails on
    // a missing, an extra or a doubled name.
    std::sort(expected.begin(), expected.end());
    std::sort(names.begin(), names.end());
    // With no holes read, an empty list of names would match and the check would pass without
    // testing a thing. A failure here only leaves this helper; the calling test goes on.
    ASSERT_FALSE(expected.empty()) << "the level list could not be read";
    EXPECT_EQ(names, expected);
}

}  // namespace
using platform::GameObject;

namespace {

// The game's own assets, not a fixture copy: these tests guard what ships.
class ArtContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The assets directory is held by the application, not by the fixture, so the old value is
        // kept and put back for tests that run later in the same process.
        previousAssets_ = platform::Application::assetsDir();
        platform::Application::SetAssetsDir(CF_SOURCE_ASSETS);
    }
    void TearDown() override { platform::Application::SetAssetsDir(previousAssets_); }

    // Takes only the JSON files directly inside the folder and returns their names without the
    // extension. An empty prefix matches every name. Directory order is unspecified, so sorting
    // keeps the order of checks and failure messages the same on each run.
    static std::vector<std::string> Names(const std::string& folder, const std::string& prefix = "") {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(fs::path(CF_SOURCE_ASSETS) / folder)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json")
                continue;
            std::string stem = entry.path().stem().string();
            if (stem.rfind(prefix, 0) == 0)
                names.push_back(stem);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // Parses with exceptions switched off: a missing or malformed file gives a discarded value,
    // which is neither an object nor an array, so callers can test for it.
    static nlohmann::json ReadJson(const fs::path& path) {
        std::ifstream in(path);
        return nlohmann::json::parse(in, nullptr, false);
    }

    static std::vector<std::string> PreviewScenes() { return Names("scenes", "ArtPreview_"); }

    std::string previousAssets_;
};

// A point list as the outline files write it: [[x, y], ...].
bool ReadPoints(const nlohmann::json& value, std::vector<platform::Vector2>& out) {
    // Points are appended to the output, so callers pass an empty vector. When a bad entry makes
    // this return false, the points before it are already in there.
    if (!value.is_array())
        return false;
    for (const auto& p : value) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            return false;
        out.push_back({p[0].get<float>(), p[1].get<float>()});
    }
    return true;
}

// The hole a preview or ground file belongs to: "ArtPreview_Hole01" -> "Hole01".
std::string HoleOf(const std::string& name, const std::string& prefix) {
    // Cuts by length alone, so the name must already be known to start with the prefix; a name
    // shorter than the prefix would throw.
    return name.substr(prefix.size());
}

TEST_F(ArtContentTest, EveryPrefabInstantiates) {
    std::vector<std::string> prefabs = Names("prefabs");
    ASSERT_FALSE(prefabs.empty());
    for (const std::string& name : prefabs) {
        // A new engine for each prefab, gone at the end of the pass, keeps one prefab's objects
        // out of the next one's frame.
        platform::Engine engine;
        GameObject* root = platform::SceneManager::InstantiatePrefab(name);
        // A null root carries no reason, so the prefab is loaded a second time through the loader
        // just to get the problem text. The loop then continues, so one run names every broken
        // prefab.
        if (!root) {
            platform::SceneLoader loader;
            platform::SceneLoader::Objects objects;
            std::string problem;
            loader.LoadPrefab(name, objects, &problem);
            ADD_FAILURE() << name << ": " << problem;
            continue;
        }
        // One step at 60 frames a second also runs the prefab's components, not just its loading.
        engine.Frame(1.0f / 60);
    }
}

TEST_F(ArtContentTest, EveryPreviewLoadsWithItsCameraOnTheTee) {
    std::vector<std::string> scenes = PreviewScenes();
    ExpectOnePerHole(scenes, "ArtPreview_");
    for (const std::string& name : scenes) {
        SCOPED_TRACE(name);
        platform::Engine engine;
        std::string error;
        ASSERT_TRUE(platform::SceneManager::LoadSceneNow(name, &error)) << error;
        engine.Frame(1.0f / 60);
        platform::Camera* camera = platform::Camera::main();
        ASSERT_NE(camera, nullptr);
        EXPECT_FLOAT_EQ(camera->fieldOfView, 18.0f);
        float z = camera->transform()->position().z;
        EXPECT_GE(z, -30.0f);
        EXPECT_LE(z, -20.0f);
        EXPECT_NE(engine.FindWithTag("FlagTop"), nullptr) << "the flag's top is what the interface points at";
    }
}

// What the ball code reads off its picture: the first sprite under the ball
// is the one measured for the radius, and the trail is found below it too.
TEST_F(ArtContentTest, BallLookIsTheBallsSize) {
    platform::Engine engine;
    GameObject* ball = platform::SceneManager::InstantiatePrefab("BallLook");
    ASSERT_NE(ball, nullptr);
    auto* picture = ball->GetComponentInChildren<platform::SpriteRenderer>(true);
    ASSERT_NE(picture, nullptr);
    // The radius is half the sprite's height, so the picture must be 0.16 units high. A height of
    // 0.161 gives 0.0805, which is already outside the tolerance.
    EXPECT_NEAR(picture->size().y * 0.5f, 0.08f, 1e-4f);
    EXPECT_NE(ball->GetComponentInChildren<platform::TrailRenderer>(true), nullptr);
}

TEST_F(ArtContentTest, GroundOutlinesAreUsableAsEdges) {
    std::vector<std::string> files = Names("data");
    std::vector<std::string> grounds;
    for (const std::string& name : files) {
        // The suffix has seven characters. The length is tested first because the size is
        // unsigned, and subtracting seven from a shorter one would wrap round.
        if (name.size() < 7 || name.substr(name.size() - 7) != "_ground")
            continue;
        SCOPED_TRACE(name);
        grounds.push_back(name);
        nlohmann::json doc = ReadJson(fs::path(CF_SOURCE_ASSETS) / "data" / (name + ".json"));
        ASSERT_TRUE(doc.is_object()) << "not a JSON object";
        std::vector<platform::Vector2> ground;
        // Indexing a missing key here adds a null, which is not an array, so an absent outline
        // fails with the same message as a malformed one.
        ASSERT_TRUE(ReadPoints(doc["ground"], ground)) << "'ground' must be [[x, y], ...]";
        ASSERT_GE(ground.size(), 2u);
        // Starts at the second point to compare each with the one before. The test is strict: two
        // points with the same x, a vertical wall, fail as well.
        for (size_t i = 1; i < ground.size(); ++i)
            EXPECT_GT(ground[i].x, ground[i - 1].x) << "ground point " << i << " does not move right";
        ASSERT_TRUE(doc.contains("platforms") && doc["platforms"].is_array());
        for (const auto& platformOutline : doc["platforms"]) {
            std::vector<platform::Vector2> outline;
            EXPECT_TRUE(ReadPoints(platformOutline, outline));
            EXPECT_GE(outline.size(), 3u) << "a platform is a closed outline";
        }
        // Sand lies on the ground line itself: the lead tags that stretch of the edge.
        for (const auto& strip : doc.value("sand", nlohmann::json::array())) {
            std::vector<platform::Vector2> sand;
            ASSERT_TRUE(ReadPoints(strip, sand));
            EXPECT_GE(sand.size(), 2u);
            // Each sand point must coincide with a listed ground point, not merely lie on the line
            // between two. With ground at (0, 0) and (2, 0), sand at (1, 0) is one unit from both
            // and fails.
            for (platform::Vector2 p : sand)
                EXPECT_TRUE(std::any_of(ground.begin(), ground.end(),
                                        [&](platform::Vector2 g) { return (g - p).magnitude() < 1e-3f; }))
                    << "sand point " << p.x << ", " << p.y << " is not on the ground";
        }
    }
    ExpectOnePerHole(grounds, "", "_ground");
}

// The drawn ground and the physics edge come from one list of points: if
// either is edited alone, the ball rolls above or inside the picture.
TEST_F(ArtContentTest, DrawnGroundFollowsItsOutline) {
    for (const std::string& scene : PreviewScenes()) {
        std::string hole = HoleOf(scene, "ArtPreview_");
        SCOPED_TRACE(hole);
        nlohmann::json doc = ReadJson(fs::path(CF_SOURCE_ASSETS) / "data" / (hole + "_ground.json"));
        std::vector<platform::Vector2> ground;
        ASSERT_TRUE(ReadPoints(doc["ground"], ground));

        platform::Engine engine;
        GameObject* prefab = platform::SceneManager::InstantiatePrefab("Ground_" + hole);
        ASSERT_NE(prefab, nullptr);
        GameObject* body = nullptr;
        // Looks at direct children only; a Body nested deeper is not found.
        for (platform::Transform* child : prefab->transform()->children())
            if (child->gameObject()->name == "Body")
                body = child->gameObject();
        ASSERT_NE(body, nullptr);
        const auto& drawn = body->GetComponent<platform::SpriteRenderer>()->shape.points();
        // The check runs one way: every outline point must be drawn, while the drawn shape may
        // have further points of its own.
        for (platform::Vector2 p : ground)
            EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(),
                                    [&](platform::Vector2 d) { return (d - p).magnitude() < 1e-3f; }))
                << "outline point " << p.x << ", " << p.y << " is not on the drawn ground";
    }
}

// The look itself, at a small size: the silhouette reads against the sky and
// the ball glows warm on the dark ground. With CF_ART_SHOTS=<dir> the test also
// writes each preview at 1280×720 with grain, for a look by eye.
class ArtPreviewRenderTest : public ArtContentTest {
protected:
    // Builds a whole engine with a headless window, loads the scene, runs one frame and returns
    // the picture by value, since the engine and its grabber end with this call. If no window
    // opens it returns an empty image, and the caller's width check stops the test.
    platform::Image Render(const std::string& scene, int width, int height) {
        rendertest::UseHeadlessVideo();
        platform::Engine engine;
        auto* grabber = engine.AddSystem<rendertest::FrameGrabber>();
        std::string error;
        platform::WindowOptions options;
        options.width = width;
        options.height = height;
        options.headless = true;
        auto window = platform::Window::Open(options, &error);
        EXPECT_TRUE(window) << error;
        if (!window)
            return {};
        grabber->render = engine.AddSystem<platform::RenderSystem>(std::move(window));
        EXPECT_TRUE(platform::SceneManager::LoadSceneNow(scene, &error)) << error;
        // Set after loading because the camera comes with the scene. The grain position is a fixed
        // number, so the grain does not vary between runs through it.
        auto grain = std::make_shared<platform::Material>();
        grain->SetFloat("_GrainPosition", 0.13f);
        grain->SetFloat("_GrainAlpha", 1.0f);
        if (platform::Camera* camera = platform::Camera::main())
            camera->postProcessMaterial = grain;
        // Cleared first so that a scene without a ball cannot pass on the position left by the
        // previous scene.
        ballScreen_ = {};
        if (GameObject* ball = engine.Find("Ball"); ball && platform::Camera::main())
            ballScreen_ = platform::Camera::main()->WorldToScreenPoint(ball->transform()->position());
        engine.Frame(1.0f / 60);
        return grabber->frame;
    }
    // Written by each render, so it must be read before the next one.
    platform::Vector3 ballScreen_;
};

int Luma(rendertest::Rgba c) {
    // Weights of 3, 6 and 1 tenths keep the result within 0 to 255. For (240, 180, 90) it is (720
    // + 1080 + 90) / 10 = 189.
    return (c.r * 3 + c.g * 6 + c.b) / 10;
}

TEST_F(ArtPreviewRenderTest, SilhouettesReadAgainstTheSkyAndTheBallGlows) {
    constexpr int kW = 320;
    constexpr int kH = 180;
    for (const std::string& scene : PreviewScenes()) {
        SCOPED_TRACE(scene);
        platform::Image frame = Render(scene, kW, kH);
        ASSERT_EQ(frame.width, kW);
        // Both samples are taken in the middle column, four rows in from the top and from the
        // bottom.
        rendertest::Rgba sky = rendertest::PixelAt(frame, kW / 2, 4);
        rendertest::Rgba ground = rendertest::PixelAt(frame, kW / 2, kH - 4);
        EXPECT_GT(Luma(sky) - Luma(ground), 110) << "sky " << Luma(sky) << ", ground " << Luma(ground);
        // Screen points have their origin bottom-left; pixels top-left.
        int bx = static_cast<int>(ballScreen_.x);
        // Flips the y axis: a screen y of 45.7 becomes 179 - 45 = row 134.
        int by = kH - 1 - static_cast<int>(ballScreen_.y);
        // The window below reaches two pixels each way, so these limits keep every sample inside
        // the image.
        ASSERT_TRUE(bx > 2 && bx < kW - 3 && by > 2 && by < kH - 3) << "the ball is off the tee's picture";
        // The ball is a few pixels across here: look at the brightest, warmest pixels round its centre.
        int warmth = -255;
        int light = 0;
        for (int y = by - 2; y <= by + 2; ++y)
            for (int x = bx - 2; x <= bx + 2; ++x) {
                rendertest::Rgba c = rendertest::PixelAt(frame, x, y);
                // The two maxima are kept apart and may come from different pixels. Warmth is red
                // minus blue, so a white or grey pixel scores zero however bright it is.
                warmth = std::max(warmth, c.r - c.b);
                light = std::max(light, Luma(c));
            }
        EXPECT_GT(warmth, 90);
        EXPECT_GT(light, Luma(ground) + 100);
        // Comes after the pixel checks because the large render replaces the stored ball position
        // with one for 1280 by 720.
        if (const char* dir = std::getenv("CF_ART_SHOTS")) {
            platform::Image large = Render(scene, 1280, 720);
            EXPECT_TRUE(platform::PngWriter::Save(large, std::string(dir) + "/" + scene + ".png")) << dir;
        }
    }
}

}  // namespace
