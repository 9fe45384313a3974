/*
 * Feeds rig JSON to the loader, broken and valid, and checks the message or the data that comes
 * back. A small builder wraps bone, shape and clip fragments into one document, so a case can swap
 * the part it breaks and keep the others valid. The table of bad rigs runs through one
 * parameterized test that wants a null rig and a message naming the file and the element. The
 * remaining tests check sorting, defaults and triangulation in the parsed data, then lookup by
 * name, loading from disk and sharing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/anim/RigLibrary.h"
#include "platform/anim/RigLoader.h"

using namespace platform;

namespace {

// A valid rig with one of each kind of element; each case below breaks one.
std::string Rig(const std::string& bones, const std::string& shapes, const std::string& clips) {
    // The fragments are pasted in as they are, so each must bring its own commas between elements
    // but no outer brackets. An empty string leaves an empty list or object, which is still valid
    // JSON.
    return R"({"bones": [)" + bones + R"(], "shapes": [)" + shapes + R"(], "clips": {)" + clips + "}}";
}
// The parent comes first because a bone may only name one that stands before it; the parentAfter
// case below turns this order round.
const std::string kBones = R"({"name": "root"}, {"name": "arm", "parent": "root", "x": 0.2})";
const std::string kShapes = R"({"name": "hand", "bone": "arm", "type": "circle", "radius": 0.05})";
const std::string kClips =
    R"("wave": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 30}]}}})";

struct BadRig {
    // Becomes the test's name through the lambda at the end of the table, so it must be unique and
    // hold only letters and digits.
    const char* label;
    std::string text;
    std::vector<std::string> mentions;  // every piece the message must name
};

class RigLoaderErrors : public ::testing::TestWithParam<BadRig> {};

TEST_P(RigLoaderErrors, NameTheFileAndTheBadElement) {
    const BadRig& c = GetParam();
    std::string error;
    EXPECT_EQ(RigLoader::Parse(c.text, "rigs/broken.json", &error), nullptr);
    // Searching backwards from position 0 can match only at the very start, so this demands that
    // the message begins with the path, not merely that it contains it.
    EXPECT_EQ(error.rfind("rigs/broken.json: ", 0), 0u) << error;
    for (const std::string& m : c.mentions)
        EXPECT_NE(error.find(m), std::string::npos) << "missing " << m << " in: " << error;
}

// Positions in the expected messages count from 0 in file order. In keyOrder the times are 1 and
// then 0.5, so the second key is at fault and is reported as key 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, RigLoaderErrors,
    ::testing::Values(
        BadRig{"syntax", R"({"bones": [ {"name": "root"} )", {"not valid JSON"}},
        BadRig{"noBones", R"({"bones": []})", {"\"bones\""}},
        BadRig{"parentAfter",
               Rig(R"({"name": "arm", "parent": "root"}, {"name": "root"})", "", ""),
               {"bone \"arm\"", "parent \"root\""}},
        BadRig{"twice", Rig(R"({"name": "root"}, {"name": "root"})", "", ""), {"bone \"root\"", "twice"}},
        BadRig{
            "boneTypo", Rig(R"({"name": "root", "rotaton": 3})", "", ""), {"bone \"root\"", "\"rotaton\""}},
        BadRig{"shapeBone",
               Rig(kBones, R"({"name": "hand", "bone": "hnd", "type": "circle", "radius": 1})", ""),
               {"shape 0 (\"hand\")", "unknown bone \"hnd\""}},
        BadRig{"shapeType",
               Rig(kBones, R"({"name": "x", "bone": "arm", "type": "star"})", ""),
               {"\"x\"", "\"star\""}},
        BadRig{
            "colour",
            Rig(kBones, R"({"name": "x", "bone": "arm", "type": "circle", "radius": 1, "color": "#12"})", ""),
            {"\"x\"", "bad colour \"#12\""}},
        BadRig{"crossing",
               Rig(kBones, R"({"name": "bow", "bone": "arm", "type": "polygon",
                                           "points": [[0,0],[1,1],[1,0],[0,1]]})",
                   ""),
               {"\"bow\"", "crosses itself"}},
        BadRig{"clipBone",
               Rig(kBones, kShapes, R"("wave": {"bones": {"hand": {"rotate": [{"time": 0, "angle": 1}]}}})"),
               {"clip \"wave\"", "bone \"hand\"", "not a bone"}},
        BadRig{"keyOrder",
               Rig(kBones, kShapes,
                   R"("wave": {"bones": {"arm": {"translate": [{"time": 1}, {"time": 0.5}]}}})"),
               {"clip \"wave\"", "bone \"arm\"", "translate key 1", "time order"}},
        BadRig{"curve",
               Rig(kBones, kShapes,
                   R"("wave": {"bones": {"arm": {"scale": [{"time": 0, "curve": "bounce"}]}}})"),
               {"clip \"wave\"", "bone \"arm\"", "scale key 0", "\"bounce\""}},
        BadRig{"rotateField",
               Rig(kBones, kShapes, R"("wave": {"bones": {"arm": {"rotate": [{"time": 0, "x": 3}]}}})"),
               {"clip \"wave\"", "rotate key 0", "\"x\""}},
        BadRig{"eventName",
               Rig(kBones, kShapes, R"("wave": {"events": [{"time": 0.2, "string": "HIt"}]})"),
               {"clip \"wave\"", "event 0", "no name"}},
        BadRig{"eventLate",
               Rig(kBones, kShapes, R"("wave": {"duration": 1, "events": [{"time": 2, "name": "hit"}]})"),
               {"clip \"wave\"", "after the clip's duration"}},
        BadRig{"channelType",
               Rig(kBones, kShapes, R"("wave": {"bones": {"arm": {"rotate": {"time": 0}}}})"),
               {"clip \"wave\"", "bone \"arm\"", "\"rotate\""}}),
    [](const ::testing::TestParamInfo<BadRig>& info) { return info.param.label; });

TEST(RigLoader, ReadsBonesShapesClipsAndEvents) {
    std::string error;
    auto rig = RigLoader::Parse(
        Rig(kBones,
            R"({"name": "l", "bone": "arm", "type": "polygon", "color": "#ff000080", "order": 5,
                "points": [[0,0],[2,0],[2,2],[1,1],[0,2]]},
               {"name": "hand", "bone": "arm", "type": "circle", "radius": 0.05, "rim": false},
               {"name": "stick", "bone": "root", "type": "line", "points": [[0,0],[1,0]], "width": 0.1, "caps": "butt"},
               {"name": "box", "bone": "root", "type": "box", "size": [2, 1], "radius": 0.2})",
            R"("wave": {"duration": 1.5, "bones": {"arm": {"rotate": [{"time": 0, "angle": 0, "curve": "stepped"},
                                                                         {"time": 1, "angle": 30}]}},
                        "events": [{"time": 0.7, "name": "hit", "string": "HIt"}, {"time": 0.2, "name": "lift"}]})"),
        "rigs/ok.json", &error);
    ASSERT_NE(rig, nullptr) << error;
    // The path rigs/ok.json loses its folder and its extension.
    EXPECT_EQ(rig->name, "ok");  // from the file name when the rig has none
    ASSERT_EQ(rig->bones.size(), 2u);
    EXPECT_EQ(rig->bones[1].parent, 0);
    EXPECT_FLOAT_EQ(rig->bones[1].x, 0.2f);
    ASSERT_EQ(rig->shapes.size(), 4u);
    // It is written first in the text, but its order of 5 moves it behind the three shapes that
    // give none. That leaves hand, the one shape with its rim turned off, at index 0.
    EXPECT_EQ(rig->shapes.back().name, "l");  // sorted by draw order
    EXPECT_FALSE(rig->shapes[0].rim);
    // The concave polygon (a square with a notch) fills exactly its area: 4 - 1.
    const ShapeData& l = rig->shapes.back();
    // The notch (2,2), (1,1), (0,2) has base 2 and height 1, so it takes 1 from the square's 4.
    // Summing absolute areas makes the winding irrelevant, and a triangle that covered the notch
    // or overlapped another would push the total above 3 instead of cancelling out.
    float area = 0.0f;
    for (size_t i = 0; i < l.triangles.size(); i += 3) {
        Vector2 a = l.vertices[static_cast<size_t>(l.triangles[i])],
                b = l.vertices[static_cast<size_t>(l.triangles[i + 1])],
                c = l.vertices[static_cast<size_t>(l.triangles[i + 2])];
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    EXPECT_NEAR(area, 3.0f, 1e-5f);
    // The last byte pair of the colour is alpha: hex 80 is 128.
    EXPECT_EQ(l.fillMesh->vertices.front().color, Color::FromBytes(255, 0, 0, 128));
    const AnimationClip* wave = rig->FindClip("wave");
    ASSERT_NE(wave, nullptr);
    // The stated duration wins over the last key, which is at 1.
    EXPECT_FLOAT_EQ(wave->duration, 1.5f);
    ASSERT_EQ(wave->events.size(), 2u);
    // The text lists 0.7 before 0.2, so this fails if events keep their written order.
    EXPECT_EQ(wave->events[0].name, "lift");  // sorted by time
    EXPECT_EQ(wave->events[1].stringValue, "HIt");
    EXPECT_EQ(wave->timelines[0].rotate[0].curve, KeyCurve::Stepped);
}

TEST(RigLoader, ClipDurationDefaultsToTheLastKeyOrEvent) {
    std::string error;
    auto rig = RigLoader::Parse(
        Rig(kBones, kShapes, kClips + R"(, "tap": {"events": [{"time": 1.25, "name": "t"}]})"), "x.json",
        &error);
    ASSERT_NE(rig, nullptr) << error;
    // No duration is written for either clip: wave ends at its last rotate key, at 1, and tap has
    // no bones at all, so its event at 1.25 sets the length.
    EXPECT_FLOAT_EQ(rig->FindClip("wave")->duration, 1.0f);
    EXPECT_FLOAT_EQ(rig->FindClip("tap")->duration, 1.25f);
}

TEST(RigLibrary, MissingFileNamesThePathAndBrokenFileItsElement) {
    std::string error;
    EXPECT_EQ(RigLibrary::Get("no_such_rig", &error), nullptr);
    EXPECT_NE(error.find("rigs/no_such_rig.json"), std::string::npos) << error;
    // A name that steps out of the rig folder gives null as well; its message is not checked.
    EXPECT_EQ(RigLibrary::Get("../secrets", &error), nullptr);

    std::string path = (std::filesystem::temp_directory_path() / "cf_anim_broken.json").string();
    // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
    // and the file closed before the loader opens it.
    std::ofstream(path) << Rig(kBones, kShapes, R"("wave": {"bones": {"leg": {}}})");
    EXPECT_EQ(RigLoader::LoadFile(path, &error), nullptr);
    EXPECT_NE(error.find(path + ": clip \"wave\": bone \"leg\""), std::string::npos) << error;
    std::filesystem::remove(path);
}

TEST(RigLibrary, SharesOneRigBetweenUsers) {
    std::string error;
    auto a = RigLibrary::Get("flag", &error);
    ASSERT_NE(a, nullptr) << error;
    // Compares pointers, not contents: both calls must hand out the same object. The first handle
    // is still held here, so this says nothing about how long a rig stays loaded once its users
    // are gone.
    EXPECT_EQ(RigLibrary::Get("flag"), a);
}

}  // namespace
