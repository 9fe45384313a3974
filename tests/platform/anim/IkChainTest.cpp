// A chain of bones reaching for a target bone: the tentacle that follows its
// driven control point. The chain keeps its root and its segment lengths,
// its tip lands on a reachable target, and it points straight at one out of
// reach.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/anim/RigLoader.h"
#include "platform/anim/Skeleton.h"

using namespace platform;

namespace {

// Three segments of 1 along +x from (1, 0), bent at rest; the target hangs
// from the root, away from the chain.
const char* kArm = R"({
  "bones": [
    {"name": "root"},
    {"name": "arm0", "parent": "root", "x": 1, "length": 1},
    {"name": "arm1", "parent": "arm0", "x": 1, "rotation": 30, "length": 1},
    {"name": "arm2", "parent": "arm1", "x": 1, "rotation": 30, "length": 1},
    {"name": "target", "parent": "root", "x": 3, "y": 1}
  ],
  "ik": [{"name": "tentacle", "bones": ["arm0", "arm1", "arm2"], "target": "target"}]
})";

std::shared_ptr<const RigData> Arm() {
    std::string error;
    auto rig = RigLoader::Parse(kArm, "rigs/arm.json", &error);
    EXPECT_TRUE(rig) << error;
    return rig;
}

Vector2 Tip(const Skeleton& sk) {
    const Bone& last = *sk.FindBone("arm2");
    return last.world.Apply({last.data->length, 0.0f});
}

float Dist(Vector2 a, Vector2 b) {
    return (a - b).magnitude();
}

// Segment lengths, root to tip.
std::vector<float> Segments(const Skeleton& sk) {
    const Vector2 p0 = sk.FindBone("arm0")->worldPosition();
    const Vector2 p1 = sk.FindBone("arm1")->worldPosition();
    const Vector2 p2 = sk.FindBone("arm2")->worldPosition();
    return {Dist(p0, p1), Dist(p1, p2), Dist(p2, Tip(sk))};
}

}  // namespace

TEST(IkChain, TheTipReachesADrivenTargetAndTheChainKeepsItsRootAndLengths) {
    auto rig = Arm();
    ASSERT_TRUE(rig);
    struct Case {
        Vector2 target;
        bool reachable;
    } cases[] = {
        {{3.0f, 1.0f}, true},    // the rest place
        {{1.5f, 2.0f}, true},    // up and back over the root
        {{2.0f, -1.5f}, true},   // down, the other way round
        {{1.2f, 0.3f}, true},    // close to the root: the chain folds
        {{6.0f, 3.0f}, false},   // beyond its 3 units
        {{-4.0f, 0.0f}, false},  // beyond, behind it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.target.x << ", " << c.target.y);
        Skeleton sk(rig);
        sk.Pin(sk.FindBone("target")->index, c.target);
        sk.UpdateWorldTransforms();
        EXPECT_LT(Dist(sk.FindBone("arm0")->worldPosition(), {1.0f, 0.0f}), 1e-5f);
        for (float s : Segments(sk)) EXPECT_NEAR(s, 1.0f, 1e-4f);
        const Vector2 root{1.0f, 0.0f};
        if (c.reachable) {
            EXPECT_LT(Dist(Tip(sk), c.target), 1e-3f);
            continue;
        }
        // Stretched straight towards it.
        const Vector2 along = (c.target - root).normalized();
        EXPECT_LT(Dist(Tip(sk), root + along * 3.0f), 1e-3f);
        EXPECT_LT(Dist(sk.FindBone("arm2")->worldPosition(), root + along * 2.0f), 1e-3f);
    }
}

TEST(IkChain, SolvingASolvedPoseAgainChangesNothing) {
    auto rig = Arm();
    ASSERT_TRUE(rig);
    Skeleton sk(rig);
    sk.Pin(sk.FindBone("target")->index, {2.0f, 1.8f});
    sk.UpdateWorldTransforms();
    std::vector<BoneLocal> once;
    sk.CapturePose(once);
    sk.UpdateWorldTransforms();  // drawing updates the skeleton a second time
    std::vector<BoneLocal> twice;
    sk.CapturePose(twice);
    for (size_t i = 0; i < once.size(); ++i) EXPECT_NEAR(twice[i].rotation, once[i].rotation, 1e-3f) << i;
}

TEST(IkChain, AMirroredSkeletonReachesTheSameWay) {
    // The whole rig under a root scaled -1 in x, as a creature facing left.
    std::string text = kArm;
    text.replace(text.find(R"({"name": "root"})"), 16, R"({"name": "root", "scaleX": -1})");
    std::string error;
    auto rig = RigLoader::Parse(text, "rigs/arm.json", &error);
    ASSERT_TRUE(rig) << error;
    Skeleton sk(rig);
    const Vector2 target{-2.0f, 1.5f};  // skeleton space, to the left
    sk.Pin(sk.FindBone("target")->index, target);
    sk.UpdateWorldTransforms();
    EXPECT_LT(Dist(Tip(sk), target), 1e-3f);
    for (float s : Segments(sk)) EXPECT_NEAR(s, 1.0f, 1e-4f);
}

TEST(IkChain, TheLoaderRejectsChainsThatCannotWork) {
    struct Case {
        const char* label;
        std::string ik;
        std::string mention;
    } cases[] = {
        {"not a chain", R"([{"name": "t", "bones": ["arm0", "arm2"], "target": "target"}])",
         "ik chain \"t\": bone \"arm2\" is not a child of the bone before it"},
        {"unknown bone", R"([{"bones": ["arm0", "arm9"], "target": "target"}])", "ik chain 0: unknown bone \"arm9\""},
        {"unknown target", R"([{"bones": ["arm0"], "target": "nobody"}])", "unknown target bone \"nobody\""},
        {"target on the chain", R"([{"bones": ["arm0", "arm1"], "target": "arm2"}])", "hangs from the chain"},
        {"tip without length", R"([{"bones": ["root"], "target": "target"}])", "needs a length"},
        {"no bones", R"([{"bones": [], "target": "target"}])", "at least one bone"},
        {"typo", R"([{"bones": ["arm0"], "traget": "target"}])", "unknown field \"traget\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string text = kArm;
        const size_t at = text.find(R"("ik": )") + 6;
        text.replace(at, text.rfind(']') + 1 - at, c.ik);
        std::string error;
        EXPECT_EQ(RigLoader::Parse(text, "rigs/arm.json", &error), nullptr);
        EXPECT_NE(error.find("rigs/arm.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.mention), std::string::npos) << error;
    }
}
