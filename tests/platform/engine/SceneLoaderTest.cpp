/*
 * Loads scenes and prefabs from JSON into a live engine and checks the objects that result, the
 * order of their hooks and the messages for bad input. Good scenes come from the fixture
 * directory, while broken or changing ones are written to a temporary directory that is made the
 * assets directory for a while. Most tests go through SceneManager; two build from a parsed
 * document with SceneLoader to reach its counters and its list of problems. The assets directory,
 * the journal and the singleton are shared by the whole process, so SetUp resets them before each
 * test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Recorder.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"
#include "platform/log/Log.h"

using namespace platform;

namespace {

// The usual self-destroying singleton: the first one lives on across loads.
class Singleton : public Behaviour {
    CF_COMPONENT(Singleton)
public:
    // Reads empty once its object is destroyed, so a later Singleton can then take the place.
    static inline Ref<Singleton> instance;
    void Awake() override {
        if (instance && instance.get() != this) {
            // Destroy waits for the end of the frame, so the duplicate exists for a while yet. The
            // return keeps it from taking over instance or being marked to live on across loads.
            Engine::Current()->Destroy(gameObject());
            return;
        }
        instance = this;
        DontDestroyOnLoad(gameObject());
    }
};
CF_REGISTER_COMPONENT(Singleton);

class SceneFiles : public ::testing::Test {
protected:
    void SetUp() override {
        Application::SetAssetsDir(CF_TEST_FIXTURES);
        Recorder::Journal().clear();
        // The reference is static and would otherwise carry over from one test to the next.
        Singleton::instance = nullptr;
    }
    // Writes a scene under a temp assets dir of this process (CTest runs these tests side by side) and tries
    // to load it.
    std::string LoadBroken(const std::string& text) {
        auto dir = std::filesystem::temp_directory_path() / ("cf_scene_errors_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "scenes");
        // Left empty, so a prefab named in the text is really unknown.
        std::filesystem::create_directories(dir / "prefabs");
        // The stream is a temporary that closes at the end of the statement, so the whole text is
        // on disk before the load reads it.
        std::ofstream(dir / "scenes" / "broken.json") << text;
        Application::SetAssetsDir(dir.string());
        std::string error;
        // An EXPECT lets the function go on after a failure, so the assets directory is still put
        // back and the temporary one removed. An ASSERT could not be used in a function that
        // returns a value.
        EXPECT_FALSE(SceneManager::LoadSceneNow("broken", &error));
        Application::SetAssetsDir(CF_TEST_FIXTURES);
        std::error_code ec;
        // With an error code given, a failed removal is not thrown and cannot fail the test.
        std::filesystem::remove_all(dir, ec);
        return error;
    }
};

}  // namespace

TEST_F(SceneFiles, LoadsFieldsReferencesAndPrefabOverrides) {
    Engine engine;
    ASSERT_TRUE(SceneManager::LoadSceneNow("engine_a"));
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "engine_a");
    GameObject* first = engine.Find("First");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->tag, "Player");
    EXPECT_EQ(first->transform()->position(), Vector3(1, 2, 3));
    auto* r = first->GetComponent<Recorder>();
    EXPECT_EQ(r->label, "a1");
    EXPECT_EQ(r->number, 4);
    EXPECT_FLOAT_EQ(r->speed, 2.5f);
    EXPECT_TRUE(r->flag);
    EXPECT_EQ(r->point, Vector3(1, 2, 0));
    ASSERT_TRUE(r->other);
    EXPECT_EQ(r->other->name, "Inner");
    ASSERT_TRUE(r->peer);
    EXPECT_EQ(r->peer->label, "a2");
    ASSERT_EQ(r->peers.size(), 2u);
    // A component may list itself among its own references.
    EXPECT_EQ(r->peers[0].get(), r);

    GameObject* thing = engine.Find("Thing");
    ASSERT_NE(thing, nullptr);
    auto* arm = thing->transform()->Find("Arm")->gameObject()->GetComponent<Recorder>();
    EXPECT_EQ(arm->number, 42) << "the instance's override wins";
    EXPECT_EQ(thing->GetComponent<Recorder>()->peer.get(), arm) << "ids inside a prefab resolve in its scope";
    // The prefab's child is placed through its parent, so this value depends on the pose of the
    // whole instance.
    EXPECT_NEAR(arm->transform()->position().x, 5.5f, 1e-5);
}

TEST_F(SceneFiles, PrefabRootsKeepTheirOwnIdAndInstancesAddComponents) {
    Engine engine;
    ASSERT_TRUE(SceneManager::LoadSceneNow("engine_rooted")) << SceneManager::lastError();
    auto all = engine.FindObjectsOfType<Recorder>();
    ASSERT_EQ(all.size(), 4u);
    // Every Recorder, the added one included, must refer to the first Recorder on its own object.
    // An id resolved in the wrong instance would give one on another object.
    for (Recorder* r : all) EXPECT_EQ(r->peer.get(), r->gameObject()->GetComponent<Recorder>()) << r->label;
    // Relies on the order in which the objects are found, where the added component comes second.
    EXPECT_EQ(all[1]->label, "added");
}

TEST_F(SceneFiles, AwakeOnAllThenEnableThenSceneLoaded) {
    Engine engine;
    // Writes into the same journal as the hooks, so its place among them can be compared.
    engine.sceneLoaded.Add([](const std::string& name) { Recorder::Journal().push_back("loaded " + name); });
    ASSERT_TRUE(SceneManager::LoadSceneNow("engine_a"));
    auto& j = Recorder::Journal();
    // Searching from the back finds the last such entry, so the check covers every Awake of that
    // label.
    auto lastAwake = std::find(j.rbegin(), j.rend(), "arm.Awake");
    auto firstEnable = std::find(j.begin(), j.end(), "a1.OnEnable");
    ASSERT_NE(lastAwake, j.rend());
    ASSERT_NE(firstEnable, j.end());
    // The base of a reverse iterator points one past its entry, hence the + 1 on the other side.
    // With Awake at index 4 and OnEnable at 5 it compares 5 with 6.
    EXPECT_LT(std::distance(j.begin(), lastAwake.base()), std::distance(j.begin(), firstEnable) + 1);
    EXPECT_EQ(j.back(), "loaded engine_a");
}

TEST_F(SceneFiles, OldSceneDestroyedBeforeNewAwakeAndSingletonSurvives) {
    Engine engine;
    ASSERT_TRUE(SceneManager::LoadSceneNow("engine_a"));
    Singleton* original = Singleton::instance.get();
    ASSERT_NE(original, nullptr);
    // Cleared so that the entries searched below come from the change of scene and not from the
    // first load.
    Recorder::Journal().clear();
    SceneManager::LoadScene("engine_b");
    // LoadScene only asks for the change; it is carried out within this frame.
    engine.Frame(1.0f / 60);
    auto& j = Recorder::Journal();
    size_t destroyed = std::find(j.begin(), j.end(), "a2.OnDestroy") - j.begin();
    size_t awake = std::find(j.begin(), j.end(), "b.Awake") - j.begin();
    // A search without a match gives the journal's size, so these two checks make sure both
    // entries exist before their order is compared.
    ASSERT_LT(destroyed, j.size());
    ASSERT_LT(awake, j.size());
    EXPECT_LT(destroyed, awake);
    // The persistent First object (with a1) survives; the duplicate in B dies.
    engine.Frame(1.0f / 60);
    EXPECT_EQ(Singleton::instance.get(), original);
    EXPECT_NE(engine.Find("First"), nullptr);
    EXPECT_EQ(engine.Find("Second"), nullptr);
    EXPECT_EQ(engine.FindObjectsOfType<Singleton>().size(), 1u);
    SceneManager::LoadScene("engine_a");
    // Again one frame for the load and one more before counting, so that the new scene's duplicate
    // has gone.
    engine.Frame(1.0f / 60);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(Singleton::instance.get(), original) << "survives a second load";
    EXPECT_EQ(engine.FindObjectsOfType<Singleton>().size(), 1u);
}

TEST_F(SceneFiles, FailedLoadKeepsTheRunningScene) {
    Engine engine;
    ASSERT_TRUE(SceneManager::LoadSceneNow("engine_b"));
    // The failure is expected, so its log output is kept off the console and switched on again
    // after the frame.
    QuillonStudio::Debug::Log::SetConsole(false);
    SceneManager::LoadScene("does_not_exist");
    engine.Frame(1.0f / 60);
    QuillonStudio::Debug::Log::SetConsole(true);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "engine_b");
    EXPECT_NE(engine.Find("B"), nullptr);
    EXPECT_FALSE(SceneManager::CanLoadScene("does_not_exist"));
    // A path that leads back to an existing scene is refused all the same, while the plain name in
    // the next check is accepted.
    EXPECT_FALSE(SceneManager::CanLoadScene("../scenes/engine_b"));
    EXPECT_TRUE(SceneManager::CanLoadScene("engine_b"));
}

TEST_F(SceneFiles, EveryErrorNamesFileObjectAndField) {
    Engine engine;
    QuillonStudio::Debug::Log::SetConsole(false);
    // Each text is broken in one way, and the message must hold all the fragments listed. Children
    // are named by path, as in 'A/B', and list entries by index, as in peers[0]. The misspelt
    // "lable" is on purpose: a field that is not known is an error and not skipped. A reference
    // can fail in two ways, with no such id or with an object that lacks the wanted component.
    struct Case {
        const char* text;
        std::vector<std::string> mustMention;
    } cases[] = {
        {R"({"objects": [ {"name": "A",, } ]})", {"broken.json", "not valid JSON"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "NoSuchThing"}]}]})", {"broken.json", "'A'", "NoSuchThing"}},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Recorder", "lable": "x"}]}]}]})",
         {"broken.json", "'A/B'", "Recorder.lable", "unknown field"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "number": "four"}]}]})",
         {"'A'", "Recorder.number", "whole number"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "peer": "nobody"}]}]})",
         {"'A'", "Recorder.peer", "dangling reference 'nobody'"}},
        {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "peers": ["A0"]}]}, {"id": "A0", "name": "Z"}]})",
         {"'A'", "Recorder.peers[0]", "has no Recorder"}},
        {R"({"objects": [{"prefab": "nope", "id": "p"}]})", {"broken.json", "unknown prefab 'nope'"}},
    };
    for (auto& c : cases) {
        std::string error = LoadBroken(c.text);
        for (auto& m : c.mustMention) EXPECT_NE(error.find(m), std::string::npos) << "'" << m << "' missing in: " << error;
    }
    QuillonStudio::Debug::Log::SetConsole(true);
}

TEST_F(SceneFiles, InstantiateRemapsReferencesInsideTheCopy) {
    Engine engine;
    ASSERT_TRUE(SceneManager::LoadSceneNow("engine_a"));
    GameObject* thing = engine.Find("Thing");
    GameObject* copy = SceneManager::Instantiate(thing);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, thing);
    auto* copyArm = copy->transform()->Find("Arm")->gameObject()->GetComponent<Recorder>();
    // The copy refers to its own arm. Had the reference been copied as it stood, it would still
    // point into the original.
    EXPECT_EQ(copy->GetComponent<Recorder>()->peer.get(), copyArm);
    // The copy is taken from the object in the scene, so it has the overridden 42; the one made
    // from the prefab below has the file's own value, 1.
    EXPECT_EQ(copyArm->number, 42);
    // No frame has run since, so Awake was called within Instantiate.
    EXPECT_TRUE(copyArm->awoken());

    GameObject* fromPrefab = SceneManager::InstantiatePrefab("engine_thing");
    ASSERT_NE(fromPrefab, nullptr);
    EXPECT_EQ(fromPrefab->transform()->Find("Arm")->gameObject()->GetComponent<Recorder>()->number, 1);
}

TEST_F(SceneFiles, APrefabFileIsReadOncePerLoadHoweverManyInstances) {
    Engine engine;
    nlohmann::json doc = nlohmann::json::parse(R"({"objects": [
        {"prefab": "engine_thing", "id": "one"}, {"prefab": "engine_thing", "id": "two"},
        {"name": "Holder", "children": [{"prefab": "engine_thing", "id": "three"}]}]})");
    SceneLoader loader;
    SceneLoader::Objects objects;
    std::string error;
    ASSERT_TRUE(loader.Build(doc, "many.json", objects, &error)) << error;
    // Three instances, one of them nested under Holder, need one read between them.
    EXPECT_EQ(loader.prefabFilesRead(), 1);
    size_t things = 0;
    // Each match adds 1. The nested instance is counted too, as the list holds children as well as
    // top-level objects.
    for (auto& go : objects) things += go->name == "Thing";
    EXPECT_EQ(things, 3u) << "every instance is still its own copy";
}

TEST_F(SceneFiles, CollectingGoesOnPastEachProblem) {
    Engine engine;
    nlohmann::json doc = nlohmann::json::parse(R"({"objects": [
        {"name": "A", "components": [{"type": "NoSuchThing"}, {"type": "Recorder", "peer": "nobody"}]},
        {"name": "B", "components": [{"type": "Recorder", "number": "four"}]},
        {"prefab": "nope"},
        {"name": "C", "components": [{"type": "Recorder", "label": "kept"}]}]})");
    SceneLoader loader;
    std::vector<std::string> problems;
    // With a list set, problems are added to it and Build goes on to succeed, where otherwise the
    // first would make it fail. The list must live until Build is done.
    loader.CollectProblems(&problems);
    SceneLoader::Objects objects;
    std::string error;
    ASSERT_TRUE(loader.Build(doc, "many.json", objects, &error)) << error;
    // One each for the unknown type, the wrong kind of value, the unknown prefab and the dangling
    // reference. Object A has two of them, so one problem does not end the work on its object.
    ASSERT_EQ(problems.size(), 4u);
    // Each must turn up exactly once, in whatever order they were found.
    for (const char* expected : {"'NoSuchThing'", "Recorder.number", "unknown prefab 'nope'", "dangling reference 'nobody'"})
        EXPECT_EQ(std::count_if(problems.begin(), problems.end(),
                                [&](const std::string& p) { return p.find(expected) != std::string::npos; }),
                  1)
            << expected;
    bool keptC = false;
    for (auto& go : objects)
        if (auto* r = go->GetComponent<Recorder>(); r && r->label == "kept") keptC = true;
    EXPECT_TRUE(keptC) << "the good parts are built";
}

TEST_F(SceneFiles, NumbersBeyondTheirLimitsAreRefused) {
    Engine engine;
    QuillonStudio::Debug::Log::SetConsole(false);
    // The limits belong to each field: a radius of 1e20 fits a float but is out of range, and 0 is
    // refused because a radius must be above it. 1e39 is beyond what a float can hold, about
    // 3.4e38, so it is refused even for speed. In a list of points the message names the one at
    // fault, and a bad position is reported on the object and not on a component.
    struct Case {
        const char* text;
        std::vector<std::string> mustMention;
    } cases[] = {
        {R"({"objects": [{"name": "B", "components": [{"type": "CircleCollider2D", "radius": 1e20}]}]})",
         {"'B'", "CircleCollider2D.radius", "out of range"}},
        {R"({"objects": [{"name": "B", "components": [{"type": "CircleCollider2D", "radius": 0}]}]})",
         {"CircleCollider2D.radius", "above 0"}},
        {R"({"objects": [{"name": "B", "components": [{"type": "Rigidbody2D", "mass": -1}]}]})", {"Rigidbody2D.mass"}},
        {R"({"objects": [{"name": "B", "components": [{"type": "BoxCollider2D", "size": [1, 1e9]}]}]})",
         {"BoxCollider2D.size"}},
        {R"({"objects": [{"name": "B", "components": [{"type": "EdgeCollider2D", "points": [[0, 0], [1e7, 0]]}]}]})",
         {"EdgeCollider2D.points[1]"}},
        {R"({"objects": [{"name": "B", "components": [{"type": "ConstantForce2D", "force": [0, 1e12]}]}]})",
         {"ConstantForce2D.force"}},
        {R"({"objects": [{"name": "B", "components": [{"type": "Recorder", "speed": 1e39}]}]})",
         {"Recorder.speed", "not a finite number"}},
        {R"({"objects": [{"name": "Far", "position": [0, -1e8]}]})", {"'Far'", "field 'position'"}},
    };
    for (auto& c : cases) {
        std::string error = LoadBroken(c.text);
        for (auto& m : c.mustMention) EXPECT_NE(error.find(m), std::string::npos) << "'" << m << "' missing in: " << error;
    }
    QuillonStudio::Debug::Log::SetConsole(true);
}

// Loads of one scene file share its parsing and prefab expansion, yet every
// load shows the files as they are now: an edit of the scene or of a prefab it
// uses (the same length, written at once) is in the next load.
TEST_F(SceneFiles, ALoadAgainSeesTheFilesAsTheyAreNow) {
    Engine engine;
    auto dir = std::filesystem::temp_directory_path() / "cf_scene_reload";
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "prefabs");
    // The file is closed when the statement ends, so a load right after it reads the full text.
    auto write = [&](const std::string& file, const std::string& text) { std::ofstream(dir / file) << text; };
    auto scene = [](const char* tag) {
        return std::string(R"({"objects": [{"prefab": "thing", "id": "one", "tag": ")") + tag + R"("}]})";
    };
    auto prefab = [](const char* name) { return std::string(R"({"root": {"name": ")") + name + R"("}})"; };
    // The steps are a first load, the same again, a changed prefab only, a changed scene only, and
    // the same again. Tags are all three letters and names all five, so the file size never gives
    // a change away.
    struct Step {
        const char* sceneTag;
        const char* prefabName;
    } steps[] = {{"Aaa", "Alpha"}, {"Aaa", "Alpha"}, {"Aaa", "Omega"}, {"Bbb", "Omega"}, {"Bbb", "Omega"}};
    Application::SetAssetsDir(dir.string());
    for (const Step& s : steps) {
        // Both files are written at every step, even with the same text, so a new write time alone
        // does not mean new content.
        write("scenes/reload.json", scene(s.sceneTag));
        write("prefabs/thing.json", prefab(s.prefabName));
        ASSERT_TRUE(SceneManager::LoadSceneNow("reload"));
        // The name comes from the prefab and the tag from the scene, so together they show whether
        // either file was taken from an earlier step.
        GameObject* thing = engine.Find(s.prefabName);
        ASSERT_NE(thing, nullptr) << s.prefabName;
        EXPECT_EQ(thing->tag, s.sceneTag);
        // A copy made at run time is of the prefab as its file is now, too.
        GameObject* made = SceneManager::InstantiatePrefab("thing", nullptr);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->name, s.prefabName);
    }
    // The fixtures are made the assets directory again before the temporary one is deleted.
    Application::SetAssetsDir(CF_TEST_FIXTURES);
    std::filesystem::remove_all(dir);
}
