// The content checker, run as the player's binary runs it: over the shipped
// content (which must pass) and over one small fixture scene per kind of fault.

#include <gtest/gtest.h>

#include "GameRun.h"

namespace {

// `scenes` holds scene names separated by spaces and goes last on the command line. An empty
// string names no scene, which the test of everything at once uses to have the whole fixture
// folder checked.
std::string CheckFixtures(const std::string& scenes) {
    return "--check --assets " + std::string(CF_TEST_FIXTURES) + "/check " + scenes;
}

}  // namespace

TEST(Check, ShippedContentHasNoFault) {
    GameRun r = GameRun::Of("--check --assets " + std::string(CF_SOURCE_DIR) + "/assets");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    // The colon and space in front keep a count such as ": 10 faults" from matching.
    EXPECT_NE(r.out.find(": 0 faults"), std::string::npos) << r.out;
}

// The counterpart to the fault cases: a checker that flagged every name would satisfy those but
// fail here.
TEST(Check, ASceneWhoseNamesAllExistPasses) {
    // Uses a prefab, a rig and its clip, a sound and a language key, all present.
    GameRun r = GameRun::Of(CheckFixtures("clean"));
    EXPECT_EQ(r.status, 0) << r.out << r.err;
}

// Each scene is checked in a run of its own, so a message can't come from another fixture. The
// faults are read from stdout, unlike those of a normal game run, which the bad content tests look
// for in stderr.
TEST(Check, EachKindOfFaultIsFlaggedWithFileAndObject) {
    struct Case {
        const char* scene;
        // All fragments must occur, but further output is allowed. "incomplete_hole" lists eight,
        // so the checker has to go on after the first fault it finds in a scene.
        std::vector<std::string> mentions;
    } cases[] = {
        {"unknown_component", {"scenes/unknown_component.json", "'Level/Thing'", "unknown component type 'NoSuchComponent'"}},
        {"unknown_field", {"'Speaker'", "AudioSource.volumme", "unknown field"}},
        {"broken_reference", {"'Anim'", "boneDrivers[0].target", "dangling reference 'nobody'"}},
        {"missing_prefab", {"scenes/missing_prefab.json", "unknown prefab 'NotThere'"}},
        {"recursive_prefab", {"prefab 'Loop' contains itself"}},
        {"missing_rig", {"'Anim'", "SkeletonAnimation.rig", "rig 'nonexistent'"}},
        {"missing_clip", {"'Anim'", "SkeletonAnimation.animationName", "clip 'dance' is not in rig 'tiny'"}},
        {"missing_event", {"'Golfer'", "event 'swing_strong.Hit' is in no clip of rig 'tiny'",
                           "RurevAnimationController.walkAnimationName: clip 'walk' is not in rig 'tiny'"}},
        {"cow_without_bite", {"'Cow'", "event 'Njam' is not in clip 'wave' of rig 'tiny'"}},
        {"boy_missing_clip", {"'MetroBoy'", "MetroBoy.walkBackAnimationName: clip 'walk_back' is not in rig 'tiny'",
                              "MetroBoy.crouchToRunAnimationName: clip 'crouch_to_run' is not in rig 'tiny'"}},
        {"missing_sound", {"'Speaker'", "AudioSource.clip", "sound 'NoSuchSound' is not in the sound bank"}},
        {"missing_language_key", {"'Label'", "language key 'Farewell' is missing in lang/German.txt"}},
        {"bad_language_table", {"'lang/Missing.txt': cannot be read", "'lang/Garbage.txt': not UTF-8 text"}},
        {"missing_level", {"SceneList.list[0].fileName", "scene 'NoSuchHole' does not exist"}},
        {"empty_level_list", {"the level list is empty"}},
        {"incomplete_hole", {"holds one TheBall; this one holds 0", "holds one InputManager; this one holds 2",
                             "SceneController.initialBallPosition: not set", "SceneController.holeCollider: not set",
                             "SceneController.ball: not set", "SceneController.player: not set",
                             "holds one CameraController; this one holds 0", "a Camera on an object tagged MainCamera"}},
        {"two_singletons", {"holds 2 LocalizationManager (one at most)"}},
        {"out_of_range", {"'Ball'", "CircleCollider2D.radius", "out of range"}},
    };
    for (const Case& c : cases) {
        GameRun r = GameRun::Of(CheckFixtures(c.scene));
        EXPECT_EQ(r.status, 1) << c.scene << ": " << r.out << r.err;
        for (const std::string& m : c.mentions) EXPECT_NE(r.out.find(m), std::string::npos) << c.scene << ": '" << m << "' not in\n" << r.out;
    }
}

TEST(Check, EverythingAtOnceGivesOneListAndCoversUnusedRigs) {
    GameRun r = GameRun::Of(CheckFixtures(""));
    EXPECT_EQ(r.status, 1);
    // The first three come from different scenes, which shows that one faulty scene does not end
    // the check. The rig file is expected by no single-scene case above; it has to turn up without
    // a scene being named.
    for (const char* m : {"unknown component type 'NoSuchComponent'", "clip 'dance'", "language key 'Farewell'",
                          "rigs/broken.json"})
        EXPECT_NE(r.out.find(m), std::string::npos) << m << " not in\n" << r.out;
    // Counted from the folder, so a new fixture scene needs no change here. Only .json files
    // directly in the folder count, since the iterator does not enter subfolders.
    size_t scenes = 0;
    for (auto& e : std::filesystem::directory_iterator(std::string(CF_TEST_FIXTURES) + "/check/scenes"))
        scenes += e.path().extension() == ".json";
    // With "checked " in front of the number, a total of 15 can't pass for 5.
    EXPECT_NE(r.out.find("checked " + std::to_string(scenes) + " scenes"), std::string::npos) << r.out;
}

TEST(Check, ANamedSceneThatDoesNotExistIsAFault) {
    // A good scene is named first, so its success must not cover up the missing one.
    GameRun r = GameRun::Of(CheckFixtures("clean no_such_scene"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("scenes/no_such_scene.json: no such scene"), std::string::npos) << r.out;
}
