/*
 * Checks the golfer rig as data, without a window or renderer: clips are sampled at chosen times
 * and the resulting bones and shape corners are measured in skeleton units. The fixture loads the
 * rig, and its helpers pose one shared skeleton and read positions back from it. Each test that
 * measures a pose first builds that skeleton from the rig, then poses it, then reads it. Because
 * the skeleton is shared, a new pose replaces the last one, so results to be compared are copied
 * out before the next pose is made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/anim/RigLibrary.h"
#include "platform/anim/Skeleton.h"

using namespace platform;

namespace {

// The golfer animation controller's clip fields and the names the golfer's
// prefab gives them (docs/rig-format.md).
const std::map<std::string, std::string> kClipFields = {
    {"idleAnimationName", "idle"},
    {"lookArroundAnimationName", "idle_look_around"},
    {"scratchingAnimationName", "idle_scratch"},
    {"victoryAnimationName", "victory"},
    {"angryAnimationName", "angry"},
    {"idleToWalkAnimationName", "idle_to_walk"},
    {"walkAnimationName", "walk"},
    {"walkToIdleAnimationName", "walk_to_idle"},
    {"startFlightAnimationName", "flight_start"},
    {"flightAnimationName", "flight"},
    {"endFlightAnimationName", "flight_land"},
    {"turnAnimationName", "turn"},
    {"turnBackAnimationName", "turn_back"},
    {"happyShotAnimationName", "stance_dance"},
    {"stepShotAnimationName", "stance_step"},
    {"strongSwingAnimationName", "swing_strong"},
    {"mediumSwingAnimationName", "swing_medium"},
    {"chipSwingAnimationName", "swing_chip"},
    {"lowSwingAnimationName", "swing_low"},
    {"sandSwingAnimationName", "swing_sand"},
    {"putSwingAnimationName", "swing_put"},
};

// The text of the event at which each swing's club meets the ball.
const std::map<std::string, std::string> kHitTexts = {
    {"swing_strong", "swing_strong.Hit"}, {"swing_medium", "HIt"},        {"swing_low", "HIt"},
    {"swing_chip", "swing_med.Hit"},      {"swing_put", "swing_med.Hit"}, {"swing_sand", "swing_med.Hit"},
};

// Accepts any of the three spellings, with case counting, whichever clip the event is in. Whether
// a swing carries the spelling meant for it is a separate comparison with kHitTexts.
bool IsHitText(const std::string& s) {
    return s == "swing_strong.Hit" || s == "HIt" || s == "swing_med.Hit";
}

class GolferRig : public ::testing::Test {
protected:
    // The fatal assertion makes gtest skip the test body when the rig fails to load, so the tests
    // and helpers can dereference rig without checking it.
    void SetUp() override {
        std::string error;
        rig = RigLibrary::Get("golfer", &error);
        ASSERT_NE(rig, nullptr) << error;
    }
    // A missing clip is recorded as a failure but does not stop the test: the caller gets an empty
    // clip, so the reference stays usable.
    const AnimationClip& Clip(const std::string& name) {
        const AnimationClip* c = rig->FindClip(name);
        if (!c)
            ADD_FAILURE() << "golfer.json has no clip " << name;
        // Static, because the returned reference has to outlive this call.
        static const AnimationClip empty;
        return c ? *c : empty;
    }
    // Starts from the rest pose so that nothing of the previously sampled clip is left in the
    // result. The world transforms must be updated last, since the helpers that measure read those
    // and not the clip's local values. The returned reference is to the shared skeleton, so the
    // next call changes what it shows.
    Skeleton& PoseAt(const std::string& clip, float t) {
        skeleton.SetToRestPose();
        Clip(clip).Apply(skeleton, t);
        skeleton.UpdateWorldTransforms();
        return skeleton;
    }
    // An unknown name fails the test and falls back to the first shape, so the rig must have at
    // least one.
    const ShapeData& Shape(const std::string& name) {
        for (const ShapeData& s : rig->shapes)
            if (s.name == name)
                return s;
        ADD_FAILURE() << "no shape " << name;
        return rig->shapes.front();
    }
    // Skeleton-space points of a shape in the current pose.
    std::vector<Vector2> Points(const std::string& shape) {
        const ShapeData& s = Shape(shape);
        std::vector<Vector2> out;
        // Shape corners are stored relative to the bone that carries them, and that bone's world
        // transform brings them into skeleton space.
        for (Vector2 v : s.vertices)
            out.push_back(skeleton.bones()[static_cast<size_t>(s.bone)].world.Apply(v));
        return out;
    }
    // Needs a pose made beforehand. A shape without corners would give back the starting 1e9.
    float Lowest(const std::string& shape) {
        float y = 1e9f;
        for (Vector2 p : Points(shape)) y = std::min(y, p.y);
        return y;
    }
    // The plain average of the corners, not the centre of the area; the shape needs at least one
    // corner for the division.
    Vector2 Center(const std::string& shape) {
        Vector2 c;
        auto pts = Points(shape);
        for (Vector2 p : pts) c += p;
        return c / static_cast<float>(pts.size());
    }
    Vector2 ClubHead(const std::string& clip, float t) {
        PoseAt(clip, t);
        return Center("clubHead");
    }
    // Every bone's skeleton-space position, to compare poses.
    std::vector<Vector2> Joints(const std::string& clip, float t) {
        // The positions are copied out, so two calls can be compared although both pose the same
        // skeleton. The index in the result is the bone's index.
        PoseAt(clip, t);
        std::vector<Vector2> out;
        for (const Bone& b : skeleton.bones()) out.push_back(b.worldPosition());
        return out;
    }
    // Returns the time of the first matching event, or -1 when the clip has none.
    float Hit(const std::string& clip) {
        for (const AnimationEvent& e : Clip(clip).events)
            if (IsHitText(e.stringValue))
                return e.time;
        return -1.0f;
    }

    std::shared_ptr<const RigData> rig;
    // Holds no rig until a test assigns Skeleton(rig), because the rig is only loaded in SetUp.
    Skeleton skeleton{nullptr};
};

TEST_F(GolferRig, HasEveryClipTheAnimationControllerNames) {
    skeleton = Skeleton(rig);
    for (const auto& [field, clip] : kClipFields) {
        const AnimationClip* c = rig->FindClip(clip);
        ASSERT_NE(c, nullptr) << field << " -> " << clip;
        EXPECT_GT(c->duration, 0.1f) << clip;
    }
}

TEST_F(GolferRig, EachSwingCarriesExactlyOneHitEventWithItsText) {
    skeleton = Skeleton(rig);
    for (const auto& [swing, text] : kHitTexts) {
        const AnimationClip& c = Clip(swing);
        int hits = 0;
        for (const AnimationEvent& e : c.events) {
            if (!IsHitText(e.stringValue))
                continue;
            ++hits;
            EXPECT_EQ(e.stringValue, text) << swing;
        }
        EXPECT_EQ(hits, 1) << swing;
        // At that moment the club head is down at the ball, between the feet.
        Vector2 head = ClubHead(swing, Hit(swing));
        // The ball's place is x = 0 in skeleton space, so the head may be at most 0.06 to either
        // side of it.
        EXPECT_NEAR(head.x, 0.0f, 0.06f) << swing;
        EXPECT_LT(head.y, 0.1f) << swing;
    }
    // No other clip may strike the ball.
    for (const auto& [name, clip] : rig->clips) {
        if (kHitTexts.count(name))
            continue;
        for (const AnimationEvent& e : clip.events) EXPECT_FALSE(IsHitText(e.stringValue)) << name;
    }
}

TEST_F(GolferRig, LandingBoomsWhenTheFeetTouchDown) {
    skeleton = Skeleton(rig);
    const AnimationClip& land = Clip("flight_land");
    // Fatal, because the lines below read events[0].
    ASSERT_EQ(land.events.size(), 1u);
    EXPECT_EQ(land.events[0].stringValue, "BOOM");
    const float boom = land.events[0].time;
    PoseAt("flight_land", 0.0f);
    EXPECT_GT(std::min(Lowest("shoeN"), Lowest("shoeF")), 0.15f);  // still in the air
    PoseAt("flight_land", boom);
    // The lower of the two shoes is measured, so the boom belongs to the first contact; the other
    // shoe may still be higher.
    EXPECT_NEAR(std::min(Lowest("shoeN"), Lowest("shoeF")), 0.0f, 0.01f);
}

TEST_F(GolferRig, StandsAboutOneUnitTallWithHisFeetAtTheOrigin) {
    skeleton = Skeleton(rig);
    PoseAt("idle", 0.0f);
    Vector2 mn, mx;
    ASSERT_TRUE(skeleton.ComputeBounds({}, mn, mx));
    EXPECT_NEAR(mn.y, 0.0f, 0.005f);
    EXPECT_GT(mx.y, 0.9f);
    EXPECT_LT(mx.y, 1.1f);
    EXPECT_NEAR(Lowest("shoeN"), 0.0f, 0.005f);
    EXPECT_NEAR(Lowest("shoeF"), 0.0f, 0.005f);
    EXPECT_NEAR((mn.x + mx.x) * 0.5f, 0.0f, 0.15f);
}

TEST_F(GolferRig, WalkingFeetDoNotSlide) {
    // A foot on the ground must move backwards at the walking speed (1.1
    // units/s), since the golfer's object moves forwards at that pace.
    skeleton = Skeleton(rig);
    const AnimationClip& walk = Clip("walk");
    const float dt = 1.0f / 240.0f;
    for (const char* shoe : {"shoeN", "shoeF"}) {
        int planted = 0, samples = 0;
        float drift = 0.0f;  // how far the contact point has slipped over the ground
        // Starting at dt keeps t - dt from going below zero. The 1e-4 of slack keeps the last
        // sample when the summed steps overshoot the duration slightly. Counting samples in the
        // loop header includes those skipped by continue.
        for (float t = dt; t <= walk.duration + 1e-4f; t += dt, ++samples) {
            // The sole's lowest corner is where the shoe touches the ground;
            // that very point must not move against the ground.
            PoseAt("walk", t);
            auto now = Points(shoe);
            size_t low = static_cast<size_t>(
                std::min_element(now.begin(), now.end(), [](Vector2 a, Vector2 b) { return a.y < b.y; }) -
                now.begin());
            if (now[low].y > 0.002f)
                continue;
            PoseAt("walk", t - dt);
            // The same corner index is looked up one step earlier, so one point of the shoe is
            // followed even if another corner was the lowest then. Both moments must be on the
            // ground, or lifting and landing steps would count as sliding.
            auto before = Points(shoe);
            if (before[low].y > 0.002f)
                continue;
            ++planted;
            float speed = (now[low].x - before[low].x) / dt;
            // Adds up what is left after cancelling the walking speed. A step at -1.0 units/s
            // passes the check of 0.15 below, yet adds 0.1 / 240, about 0.0004; ten such steps in
            // a row exceed the 0.004 allowed in total.
            drift += (speed + 1.1f) * dt;
            EXPECT_NEAR(speed, -1.1f, 0.15f) << shoe << " at " << t;
        }
        EXPECT_GT(planted, samples * 4 / 10) << shoe << " is on the ground too little";
        EXPECT_LT(std::fabs(drift), 0.004f) << shoe;
    }
}

TEST_F(GolferRig, StrongerSwingsGoHigherAndFaster) {
    skeleton = Skeleton(rig);
    // The highest point of the handN bone before the hit, sampled every 0.01 s.
    auto backswingHeight = [&](const std::string& swing) {
        float top = 0.0f;
        for (float t = 0.0f; t < Hit(swing); t += 0.01f) {
            PoseAt(swing, t);
            top = std::max(top, skeleton.FindBone("handN")->worldPosition().y);
        }
        return top;
    };
    // Average speed over the last 0.02 s before the hit: a head that moves 0.1 units in that time
    // gives 5 units/s. ClubHead returns by value, so the second pose does not disturb the first
    // result.
    auto headSpeed = [&](const std::string& swing) {
        float hit = Hit(swing);
        return (ClubHead(swing, hit) - ClubHead(swing, hit - 0.02f)).magnitude() / 0.02f;
    };
    // Ordered from weakest to strongest, as neighbours are compared. With a factor of 1.2 at each
    // of the three steps, the strongest swing must be over 1.7 times as fast as the first.
    const std::vector<std::string> order = {"swing_put", "swing_chip", "swing_medium", "swing_strong"};
    for (size_t i = 1; i < order.size(); ++i) {
        EXPECT_GT(backswingHeight(order[i]), backswingHeight(order[i - 1]) + 0.05f) << order[i];
        EXPECT_GT(headSpeed(order[i]), headSpeed(order[i - 1]) * 1.2f) << order[i];
    }
    // These two have no fixed order between them; only their height is held between the chip and
    // the strong swing.
    for (const char* between : {"swing_low", "swing_sand"}) {
        EXPECT_GT(backswingHeight(between), backswingHeight("swing_chip")) << between;
        EXPECT_LT(backswingHeight(between), backswingHeight("swing_strong")) << between;
    }
}

// One pair of poses that must match. Each flag picks the clip's last moment when true and its
// first when false, so two starts or two ends can be compared as well.
struct Seam {
    const char* from;
    bool fromEnd;
    const char* to;
    bool toEnd;
};

TEST_F(GolferRig, ClipsMeetWithoutAJumpWhereTheControllerChainsThem) {
    skeleton = Skeleton(rig);
    const std::vector<Seam> seams = {
        {"idle", true, "idle", false},          {"walk", true, "walk", false},
        {"flight", true, "flight", false},      {"idle", false, "turn", false},
        {"turn", true, "swing_strong", false},  {"turn", true, "stance_dance", false},
        {"stance_dance", true, "turn", true},   {"stance_step", true, "turn", true},
        {"turn", true, "turn_back", false},     {"turn_back", true, "idle", false},
        {"idle_to_walk", false, "idle", false}, {"idle_to_walk", true, "walk", false},
        {"walk", false, "walk_to_idle", false}, {"walk_to_idle", true, "idle", false},
        {"flight_start", false, "idle", false}, {"flight_start", true, "flight", false},
        {"flight_land", true, "idle", false},   {"victory", true, "idle", false},
        {"angry", true, "idle", false},         {"idle_look_around", true, "idle", false},
        {"idle_scratch", true, "idle", false},  {"idle_look_around", false, "idle", false},
    };
    std::vector<std::pair<std::string, bool>> all(seams.size());
    for (const auto& [swing, text] : kHitTexts) {
        (void)text;
        // Swings are entered from the end of the turn and must also finish there, so both their
        // ends are compared with that one pose.
        auto a = Joints("turn", Clip("turn").duration);
        auto b = Joints(swing, 0.0f);
        auto c = Joints(swing, Clip(swing).duration);
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_LT((a[i] - b[i]).magnitude(), 1e-3f) << swing << " start, bone " << rig->bones[i].name;
            EXPECT_LT((a[i] - c[i]).magnitude(), 1e-3f) << swing << " end, bone " << rig->bones[i].name;
        }
    }
    for (const Seam& s : seams) {
        auto a = Joints(s.from, s.fromEnd ? Clip(s.from).duration : 0.0f);
        auto b = Joints(s.to, s.toEnd ? Clip(s.to).duration : 0.0f);
        // Joint positions are compared, so a bone's rotation shows up through the bones that hang
        // from it.
        for (size_t i = 0; i < a.size(); ++i)
            EXPECT_LT((a[i] - b[i]).magnitude(), 1e-3f)
                << s.from << (s.fromEnd ? " end" : " start") << " vs " << s.to
                << (s.toEnd ? " end" : " start") << ", bone " << rig->bones[i].name;
    }
}

TEST_F(GolferRig, JetPackFlamesOnlyWhileFlying) {
    skeleton = Skeleton(rig);
    // Measures the flame shape's vertical extent in the given pose, so a flame counts as out when
    // it is under 0.02 units tall, not when it is absent.
    auto flameLength = [&](const std::string& clip, float t) {
        PoseAt(clip, t);
        auto pts = Points("flame");
        float lo = 1e9f, hi = -1e9f;
        for (Vector2 p : pts) {
            lo = std::min(lo, p.y);
            hi = std::max(hi, p.y);
        }
        return hi - lo;
    };
    EXPECT_LT(flameLength("idle", 0.0f), 0.02f);
    EXPECT_LT(flameLength("swing_strong", Hit("swing_strong")), 0.02f);
    EXPECT_LT(flameLength("flight_land", Clip("flight_land").duration), 0.02f);
    EXPECT_GT(flameLength("flight", 0.3f), 0.2f);
}

}  // namespace
