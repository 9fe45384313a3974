// A skeleton posed when someone looks at it must show exactly what posing it
// every frame would have left there: same bits in every bone, whichever frame
// it is read at, through cross-fades, queued entries, cleared tracks (the pose
// kept while nothing plays), pins moved between frames and IK on top.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/anim/RigLoader.h"
#include "platform/anim/SkeletonPlayer.h"

using namespace platform;

namespace {

// A three-bone tentacle reaching for a target bone, a second track that moves
// the target, and a cross-fade between clips.
const char* kTentacle = R"({
  "name": "tentacle",
  "defaultMix": 0.25,
  "bones": [
    {"name": "root"},
    {"name": "arm0", "parent": "root", "x": 1, "length": 1},
    {"name": "arm1", "parent": "arm0", "x": 1, "rotation": 30, "length": 1},
    {"name": "arm2", "parent": "arm1", "x": 1, "rotation": 30, "length": 1},
    {"name": "target", "parent": "root", "x": 2.5, "y": 1},
    {"name": "eye", "parent": "root", "x": -0.5, "y": 0.5, "scale": [1.2, 0.8]}
  ],
  "ik": [{"name": "tentacle", "bones": ["arm0", "arm1", "arm2"], "target": "target"}],
  "clips": {
    "wave": {"bones": {
      "arm0": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.4, "angle": 25, "curve": "ease"}, {"time": 0.8, "angle": 0}]},
      "eye": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.8, "x": 1.3, "y": 0.7}]}}},
    "curl": {"bones": {
      "arm1": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.6, "angle": 70, "curve": "easeOut"}]},
      "root": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.6, "x": 0.3, "y": -0.2}]}}},
    "drift": {"bones": {
      "target": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": -0.8, "y": 0.6}, {"time": 1, "x": 0, "y": 0}]}}}
  }
})";

std::shared_ptr<const RigData> Tentacle() {
    std::string error;
    auto rig = RigLoader::Parse(kTentacle, "rigs/tentacle.json", &error);
    EXPECT_TRUE(rig) << error;
    return rig;
}

constexpr float kDt = 1.0f / 60.0f;
constexpr int kFrames = 140;

// Every float of every bone's local and world pose, as bits.
std::vector<uint32_t> Bits(const Skeleton& sk) {
    std::vector<uint32_t> out;
    for (const Bone& b : sk.bones()) {
        for (float f : {b.local.x, b.local.y, b.local.rotation, b.local.scaleX, b.local.scaleY, b.world.a,
                        b.world.b, b.world.c, b.world.d, b.world.x, b.world.y})
            out.push_back(std::bit_cast<uint32_t>(f));
    }
    return out;
}

// The same play on any player: clips set, replaced (cross-fades), queued and
// cleared; the target pinned to a moving point before each pose, sometimes
// moved again after it (a driver that moved after Update), sometimes released.
class Play {
public:
    explicit Play(std::shared_ptr<const RigData> rig) : player_(std::move(rig)) {
        target_ = player_.skeleton().data().FindBone("target");
    }

    // Frame `f`; `eager` poses at once the way every frame used to.
    void Frame(int f, bool eager) {
        AnimationState& st = player_.state();
        if (f == 0) {
            st.SetAnimation(0, "wave", true);
            st.SetAnimation(1, "drift", true);
        }
        if (f == 20)
            st.SetAnimation(0, "curl", false);  // cross-fades from the wave
        if (f == 30)
            st.AddAnimation(0, "wave", true, 0.1f);
        if (f == 55)
            st.ClearTrack(1);
        if (f == 80)
            st.ClearTracks();  // nothing plays: the pose stays, pins and IK still move it
        if (f == 100)
            st.SetAnimation(0, "curl", false);
        if (f == 118)
            st.ClearTrack(0);  // cleared in the middle of a cross-fade
        st.Update(kDt);
        Skeleton& sk = player_.skeleton();
        const float a = static_cast<float>(f) * 0.07f;
        if (f % 13 == 9)
            sk.Unpin(target_);
        else
            sk.Pin(target_, {2.0f + std::cos(a), 0.5f + std::sin(a)});
        if (eager) {
            st.Apply(sk);
            sk.UpdateWorldTransforms();
        } else {
            player_.Pose();
        }
        if (f % 7 == 3)  // moved after the pose, not posed again
            sk.Pin(target_, {2.5f, 1.5f - 0.01f * static_cast<float>(f)});
        if (f % 17 == 6)  // moved and posed again, as drawing a driven skeleton does
            sk.UpdateWorldTransforms();
    }

    SkeletonPlayer& player() { return player_; }

private:
    SkeletonPlayer player_;
    int target_ = -1;
};

}  // namespace

TEST(LazyPose, ReadAtAnyFrameTheBonesEqualPosingEveryFrame) {
    auto rig = Tentacle();
    ASSERT_TRUE(rig);
    std::vector<std::vector<uint32_t>> eager;
    {
        Play play(rig);
        for (int f = 0; f < kFrames; ++f) {
            play.Frame(f, true);
            eager.push_back(Bits(play.player().skeleton()));
        }
    }
    // Read once at frame k (mixing, queued, one track cleared, nothing playing,
    // a re-pin after the pose), then again at the end.
    for (int k : {0, 5, 21, 27, 41, 56, 64, 80, 81, 95, 101, 110, 119, 130}) {
        SCOPED_TRACE(::testing::Message() << "read at frame " << k);
        Play play(rig);
        for (int f = 0; f < kFrames; ++f) {
            play.Frame(f, false);
            if (f == k)
                EXPECT_EQ(Bits(play.player().skeleton()), eager[static_cast<size_t>(f)]);
        }
        EXPECT_EQ(Bits(play.player().skeleton()), eager.back());
    }
    // Read every frame.
    Play play(rig);
    for (int f = 0; f < kFrames; ++f) {
        play.Frame(f, false);
        ASSERT_EQ(Bits(play.player().skeleton()), eager[static_cast<size_t>(f)]) << "frame " << f;
    }
}

TEST(LazyPose, APoseIsMadeOnlyWhenRead) {
    auto rig = Tentacle();
    ASSERT_TRUE(rig);
    SkeletonPlayer player(rig);
    player.state().SetAnimation(0, "curl", false);
    player.Update(0.3f);
    EXPECT_TRUE(player.skeleton().posePending());
    const float rotation = player.skeleton().FindBone("arm1")->local.rotation;
    EXPECT_FALSE(player.skeleton().posePending());
    EXPECT_NE(rotation, 30.0f);  // rest 30 plus the clip's curl (and the IK's turn)
    // Nothing playing: nothing is ordered, the pose stays.
    player.state().ClearTracks();
    player.Update(0.1f);
    EXPECT_FALSE(player.skeleton().posePending());
}
