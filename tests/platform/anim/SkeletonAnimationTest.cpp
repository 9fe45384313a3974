/*
 * Runs skeleton components inside a real engine, stepping whole frames and then reading track
 * times, bones and bounds. Two sources of rigs are used: a small test rig put straight into the
 * player, and named rigs the component loads itself. The tests cover when clip events fire, which
 * clocks scale a track, mirroring, bones that follow another object's transform, setup from scene
 * JSON, and a rig that does not exist. The last one compares a component with a bare player given
 * the same steps, then checks where the player's triangles land.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "TestRig.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "support/LogCapture.h"

using namespace platform;
using QuillonStudio::Debug::Log;
using QuillonStudio::Debug::LogLevel;

namespace {

// Steps are fixed, so a count of frames is also a time: 60 frames make one second.
constexpr float kFrame = 1.0f / 60.0f;

// Notes the frame of its LateUpdate, so a callback can tell whether
// LateUpdate has already run in the frame it fires in.
class LateProbe : public Behaviour {
    CF_COMPONENT(LateProbe)
public:
    // Stays -1 until the first LateUpdate, a value no frame is expected to have.
    int lateFrame = -1;
    void LateUpdate() override { lateFrame = Time::frameCount(); }
};

using ErrorLog = testsupport::LogCapture;

SkeletonAnimation* MakeTestSkeleton(GameObject* go) {
    auto* sa = go->AddComponent<SkeletonAnimation>();
    // The rig goes straight into the player, so these tests need no rig file and leave the
    // component's rig name unset.
    sa->player().SetRig(MakeTestRig());
    return sa;
}

TEST(SkeletonAnimation, ClipsAdvanceInUpdateSoCallbacksFireBeforeLateUpdate) {
    Engine engine;
    GameObject* go = GameObject::Create("skeleton");
    auto* probe = go->AddComponent<LateProbe>();
    auto* sa = MakeTestSkeleton(go);
    int eventFrame = -1;
    bool beforeLate = false;
    sa->state().SetAnimation(0, "blip", false)->Event.Add([&](TrackEntry&, const AnimationEvent&) {
        eventFrame = Time::frameCount();
        // When the event fires in frame 6, the probe should still hold 5 from the frame before.
        // Had LateUpdate already run, both would be 6 and the flag would stay false, as it also
        // does if the event never fires.
        beforeLate = probe->lateFrame != eventFrame;
    });
    for (int i = 0; i < 10; ++i) engine.Frame(kFrame);
    EXPECT_EQ(eventFrame, 6);  // 0.1 s into the clip at 60 frames a second
    EXPECT_TRUE(beforeLate);
}

TEST(SkeletonAnimation, FollowsTheGameClockAndItsOwnTimeScale) {
    Engine engine;
    auto* sa = MakeTestSkeleton(GameObject::Create("skeleton"));
    auto entry = sa->state().SetAnimation(0, "once", false);
    Time::SetTimeScale(0.5f);
    sa->timeScale = 3.0f;
    sa->state().timeScale = 2.0f;
    entry->timeScale = 0.5f;
    for (int i = 0; i < 60; ++i) engine.Frame(kFrame);
    // The game's time scale is shared by the whole process, so it goes back to 1 before the check
    // and does not slow the tests that follow.
    Time::SetTimeScale(1.0f);
    // One real second through the four scales gives 1.5. None of the factors is 1, so leaving out
    // any one of them changes the result.
    EXPECT_NEAR(entry->trackTime(), 1.0f * 0.5f * 3.0f * 2.0f * 0.5f, 1e-3f);
}

TEST(SkeletonAnimation, InactiveObjectsDoNotAdvance) {
    Engine engine;
    GameObject* go = GameObject::Create("skeleton");
    auto* sa = MakeTestSkeleton(go);
    auto entry = sa->state().SetAnimation(0, "once", false);
    engine.Frame(kFrame);
    go->SetActive(false);
    for (int i = 0; i < 30; ++i) engine.Frame(kFrame);
    // One active frame leaves 1/60 s on the track. Had the 30 inactive frames counted, it would
    // read about 0.52.
    EXPECT_NEAR(entry->trackTime(), kFrame, 1e-5f);
}

TEST(SkeletonAnimation, NegativeScaleMirrorsBoundsAndBones) {
    Engine engine;
    GameObject* right = GameObject::Create("right");
    GameObject* left = GameObject::Create("left");
    left->transform()->SetLocalScale({-1, 1, 1});
    SkeletonAnimation* a[2];
    int i = 0;
    for (GameObject* go : {right, left}) {
        go->transform()->SetPosition({5, 2, 0});
        a[i] = go->AddComponent<SkeletonAnimation>();
        // The name is set before state() is first used, since the clip is looked up in that rig.
        a[i]->rig = "golfer";
        a[i]->state().SetAnimation(0, "swing_strong", false);
        ++i;
    }
    for (int k = 0; k < 27; ++k) engine.Frame(kFrame);  // near the top of the backswing
    SkeletonBounds r = a[0]->bounds(), l = a[1]->bounds();
    ASSERT_FALSE(r.empty);
    // Mirroring about x = 5 swaps the two edges. If the right one spans 4.7 to 5.6, the left one
    // must span 4.4 to 5.3, so its minimum comes from the other's maximum.
    EXPECT_NEAR(l.min.x - 5.0f, -(r.max.x - 5.0f), 1e-4f);
    EXPECT_NEAR(l.max.x - 5.0f, -(r.min.x - 5.0f), 1e-4f);
    EXPECT_NEAR(l.min.y, r.min.y, 1e-4f);
    EXPECT_NEAR(r.min.y, 2.0f, 0.01f);  // feet on the object's origin
    EXPECT_GT(r.size().y, 0.9f);
    auto rc = a[0]->FindBone("club"), lc = a[1]->FindBone("club");
    ASSERT_TRUE(rc && lc);
    EXPECT_NEAR(lc->position.x - 5.0f, -(rc->position.x - 5.0f), 1e-4f);
    EXPECT_NEAR(lc->position.y, rc->position.y, 1e-4f);
    // Flipping x turns a direction of 30 degrees into 150. The remainder folds whole turns away,
    // so 190 and -170 count as the same angle.
    float mirrored = 180.0f - rc->rotation;
    float diff = std::remainder(lc->rotation - mirrored, 360.0f);
    EXPECT_NEAR(diff, 0.0f, 1e-2f);
    EXPECT_FALSE(a[0]->FindBone("tail").has_value());
}

TEST(SkeletonAnimation, ABoneFollowsItsDriverWhereverTheObjectIs) {
    Engine engine;
    GameObject* go = GameObject::Create("skeleton");
    // Position, turn and an uneven mirrored scale together mean that the driver's world position
    // has to be taken back through the object's full transform before it can place the bone.
    go->transform()->SetPosition({2, 1, 0});
    go->transform()->SetLocalEulerAngles({0, 0, 30});
    go->transform()->SetLocalScale({-2, 2, 1});
    auto* sa = MakeTestSkeleton(go);
    GameObject* target = GameObject::Create("control");
    target->transform()->SetPosition({-1, 4, 0});
    sa->SetBoneDriver("arm", target->transform());
    sa->state().SetAnimation(0, "once", false);
    engine.Frame(kFrame);
    auto arm = sa->FindBone("arm");
    ASSERT_TRUE(arm);
    EXPECT_NEAR(arm->position.x, -1.0f, 1e-4f);
    EXPECT_NEAR(arm->position.y, 4.0f, 1e-4f);
    // The arm's shape came along: the bounds surround the new place.
    SkeletonBounds b = sa->bounds();
    EXPECT_LT(b.min.x, -1.0f);
    EXPECT_GT(b.max.y, 3.8f);
    target->transform()->SetPosition({0, 0, 0});
    engine.Frame(kFrame);
    EXPECT_NEAR(sa->FindBone("arm")->position.x, 0.0f, 1e-4f);
    // A destroyed driver releases the bone back to the clip.
    engine.Destroy(target);
    // Two frames run before the check, so it does not depend on which of them first sees the
    // target gone.
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    // The arm's own place is 0.5 along x in the object's space. Scaling gives (-1, 0), the 30
    // degree turn (-0.87, -0.5), and the object's position brings it to about (1.13, 0.5).
    Vector3 rest = go->transform()->TransformPoint({0.5f, 0.0f, 0.0f});
    EXPECT_NEAR(sa->FindBone("arm")->position.x, rest.x, 1e-4f);
    EXPECT_NEAR(sa->FindBone("arm")->position.y, rest.y, 1e-4f);
}

// A driven bone lands on its target after whatever moved: the target, its
// parent, the skeleton's object or the object's parent, a new target, the
// driver pointed at another bone, or nothing at all for a while.
TEST(SkeletonAnimation, ADrivenBoneFollowsEveryMoveOfItsTargetAndOfTheObject) {
    Engine engine;
    GameObject* holder = GameObject::Create("holder");
    GameObject* go = GameObject::Create("skeleton");
    go->transform()->SetParent(holder->transform(), false);
    go->transform()->SetLocalPosition({2, 1, 0});
    auto* sa = MakeTestSkeleton(go);
    sa->state().SetAnimation(0, "once", false);
    GameObject* base = GameObject::Create("base");
    GameObject* control = GameObject::Create("control");
    control->transform()->SetParent(base->transform(), false);
    control->transform()->SetLocalPosition({-1, 4, 0});
    GameObject* other = GameObject::Create("other");
    other->transform()->SetPosition({5, -2, 0});
    sa->SetBoneDriver("arm", control->transform());
    std::string driven = "arm";
    Transform* target = control->transform();
    // The changes run in order on the same objects and are never undone, so a case starts from all
    // those before it. By the time the base has turned 45 degrees, for example, the control's
    // local (0.5, 3) and the base's (1, 1) put the target near (-0.77, 3.47).
    struct Case {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"as set", [] {}},
        {"still, frames later", [] {}},
        {"the target moved", [&] { control->transform()->SetLocalPosition({0.5f, 3, 0}); }},
        {"the target's parent moved", [&] { base->transform()->SetPosition({1, 1, 0}); }},
        {"the target's parent turned", [&] { base->transform()->SetLocalEulerAngles({0, 0, 45}); }},
        {"the object moved", [&] { go->transform()->SetLocalPosition({-3, 0, 0}); }},
        {"the object's parent turned", [&] { holder->transform()->SetLocalEulerAngles({0, 0, -60}); }},
        {"the object's parent mirrored", [&] { holder->transform()->SetLocalScale({-1, 1, 1}); }},
        {"another target", [&] {
             sa->boneDrivers[0].target.Reset(other->transform());
             // The expected position is read through this pointer, so it must change together with
             // the driver; the same goes for the bone name in the last case.
             target = other->transform();
         }},
        {"the target re-parented", [&] { other->transform()->SetParent(base->transform(), true); }},
        {"another bone driven", [&] {
             sa->boneDrivers[0].bone = "root";
             driven = "root";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        // Several frames run, so the bone must also stay on its target after the frame that first
        // sees the change.
        for (int i = 0; i < 3; ++i) engine.Frame(kFrame);
        // Taken after the frames, from the target itself, so no case needs its own expected
        // numbers.
        const Vector3 want = target->position();
        auto bone = sa->FindBone(driven);
        ASSERT_TRUE(bone);
        EXPECT_NEAR(bone->position.x, want.x, 1e-4f);
        EXPECT_NEAR(bone->position.y, want.y, 1e-4f);
    }
}

TEST(SkeletonAnimation, SceneFieldsSetTheRigTheFirstClipAndTheDrivers) {
    Engine engine;
    auto doc = nlohmann::json::parse(R"({"objects": [
        {"id": "pin", "position": [3, 2]},
        {"name": "flag", "position": [1, 0], "components": [
            {"type": "SkeletonAnimation", "rig": "flag", "animationName": "wave", "loop": true, "timeScale": 0.5,
             "sortingOrder": 4, "boneDrivers": [{"bone": "cloth4", "target": "pin"}]}]}]})");
    SceneLoader loader;
    SceneLoader::Objects objects;
    std::string error;
    ASSERT_TRUE(loader.Build(doc, "scenes/test.json", objects, &error)) << error;
    engine.AddObjects(std::move(objects));
    auto* sa = engine.FindObjectOfType<SkeletonAnimation>();
    ASSERT_NE(sa, nullptr);
    EXPECT_TRUE(sa->valid());
    EXPECT_EQ(sa->sortingOrder, 4);
    // No frame has run yet: the clip named in the scene must already be playing once the objects
    // are added.
    auto wave = sa->state().GetCurrent(0);
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->animationName(), "wave");
    EXPECT_TRUE(wave->loop);
    for (int i = 0; i < 120; ++i) engine.Frame(kFrame);
    EXPECT_NEAR(wave->trackTime(), 1.0f, 1e-3f);  // half speed
    // The flag stands at x = 1, so reaching 3 shows that the id was resolved to the pin object and
    // that its world position is used.
    EXPECT_NEAR(sa->FindBone("cloth4")->position.x, 3.0f, 1e-4f);
}

TEST(SkeletonAnimation, MissingRigLogsItsFileAndStaysSafe) {
    Engine engine;
    // Must exist before the component first looks for its rig, or the message would be logged
    // before anything captures it.
    ErrorLog log;
    GameObject* go = GameObject::Create("ghost");
    auto* sa = go->AddComponent<SkeletonAnimation>();
    sa->rig = "no_such_rig";
    EXPECT_FALSE(sa->valid());
    // Without a rig the call still returns an entry that can be used, only marked invalid, so
    // callers need no null check.
    auto e = sa->state().SetAnimation(0, "idle", true);
    EXPECT_FALSE(e->valid());
    EXPECT_TRUE(sa->bounds().empty);
    engine.Frame(kFrame);
    // With the log sink off nothing is captured, so the message can be checked only when it is on.
    if (Log::SinkEnabled()) {
        ASSERT_FALSE(log.lines.empty());
        EXPECT_NE(log.lines[0].find("ghost"), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find("rigs/no_such_rig.json"), std::string::npos) << log.lines[0];
    }
}

TEST(SkeletonPlayer, PosesTheSameWhateverItIsDrawnOn) {
    // A world skeleton and a bare player (as an interface clip uses) given the
    // same time agree bone for bone, and the player's drawing lands where its
    // pixel map puts it.
    Engine engine;
    GameObject* go = GameObject::Create("golfer");
    auto* sa = go->AddComponent<SkeletonAnimation>();
    sa->rig = "golfer";
    sa->state().SetAnimation(0, "victory", false);
    SkeletonPlayer player;
    std::string error;
    ASSERT_TRUE(player.Load("golfer", &error)) << error;
    player.state().SetAnimation(0, "victory", false);
    for (int i = 0; i < 20; ++i) {
        engine.Frame(kFrame);
        player.Update(kFrame);
    }
    // Bones are matched by index, which works because both skeletons come from the same rig.
    for (size_t b = 0; b < player.skeleton().bones().size(); ++b) {
        Vector2 p = player.skeleton().bones()[b].worldPosition();
        Vector2 q = sa->skeleton().bones()[b].worldPosition();
        EXPECT_NEAR(p.x, q.x, 1e-5f);
        EXPECT_NEAR(p.y, q.y, 1e-5f);
    }
    DrawList list;
    Affine2 toPixels{100.0f, 0.0f, 0.0f, -100.0f, 50.0f, 200.0f};  // 100 px a unit, y down, feet at (50, 200)
    player.Draw(list, toPixels, {1.0f, -1.0f}, Color::white());
    ASSERT_GT(list.TriangleCount(), 50u);
    Vector2 mn, mx;
    player.skeleton().ComputeBounds(toPixels, mn, mx);
    for (const DrawBatch& batch : list.batches())
        for (const DrawVertex& v : batch.vertices) {
            // Only the left and bottom edges are checked, with about a pixel to spare. With y
            // pointing down, the largest y is the bottom.
            EXPECT_GE(v.position.x, mn.x - 1.01f);
            EXPECT_LE(v.position.y, mx.y + 1.01f);
        }
    // The lowest pixel is the world skeleton's lowest point (the feet, lifted by the jump).
    EXPECT_NEAR(mx.y, 200.0f - 100.0f * sa->bounds().min.y, 1e-3f);
    // More than one pixel above 200 means the feet are over 0.01 units off the ground, so the clip
    // really is in its jump after 20 frames.
    EXPECT_LT(mx.y, 199.0f);
}

}  // namespace
