// The octopus's rig on its creature in the testbed: wherever the controller
// moves the sucker, the tentacle's tip is there, and its eyes follow the
// point it looks at (the ball it eats).
#include <gtest/gtest.h>

#include <cmath>

#include "hazards/HazardScene.h"
#include "hazards/HobotnicaController.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/engine/Time.h"

using hazards_test::HazardScene;
using platform::Vector3;

namespace {

float PlaneDistance(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

TEST(OctopusRig, TheTentacleTipIsWhereverTheSuckerGoes) {
    HazardScene scene;
    ASSERT_TRUE(scene.Load("testbeds/TestCreatures"));
    auto* octopus = scene.Named<HobotnicaController>("Sucker");
    platform::SkeletonAnimation* body = nullptr;
    ASSERT_TRUE(octopus && octopus->headControl3);
    for (auto* anim : platform::FindObjectsOfType<platform::SkeletonAnimation>(true))
        if (anim->rig == "octopus")
            body = anim;
    ASSERT_TRUE(body);
    const float start = platform::Time::time();
    // The sucker moves in a routine after the rig's update; the frame's drawing poses the rig again, so
    // here a moving sucker may be one frame ahead: its 0.8 s raise over the hunting height.
    auto* rest = scene.Named<platform::Transform>("Rest");
    auto* hunt = scene.Named<platform::Transform>("Hunt");
    ASSERT_TRUE(rest && hunt);
    const float oneFrame = PlaneDistance(rest->position(), hunt->position()) / 0.8f * hazards_test::kFrame;
    struct At {
        float time;
        bool moving;
    } cases[] = {{1.0f, false}, {2.4f, true}, {5.0f, false}, {7.4f, true}, {9.0f, false}};
    for (const At& c : cases) {
        while (platform::Time::time() - start < c.time) scene.Frames(1);
        auto tip = body->FindBone("curl");  // hangs at the end of the last tentacle bone
        ASSERT_TRUE(tip);
        const float off = PlaneDistance(tip->position, octopus->headControl3->position());
        EXPECT_LT(off, c.moving ? oneFrame + 0.01f : 0.01f) << "at " << c.time << " s";
    }
}

TEST(OctopusRig, ItsEyesFollowThePointItLooksAt) {
    HazardScene scene;
    ASSERT_TRUE(scene.Load("testbeds/TestCreatures"));
    auto* octopus = scene.Named<HobotnicaController>("Sucker");
    ASSERT_TRUE(octopus && octopus->headControl);
    platform::SkeletonAnimation* body = nullptr;
    for (auto* anim : platform::FindObjectsOfType<platform::SkeletonAnimation>(true))
        if (anim->rig == "octopus")
            body = anim;
    ASSERT_TRUE(body);
    const Vector3 head = body->transform()->position();
    struct Case {
        Vector3 lookAt;
        float cosSign;  // which way the pupils turn: +1 right, -1 left
        float sinSign;  // +1 up, -1 down
    } cases[] = {{head + Vector3{-4.0f, 0.75f, 0.0f}, -1.0f, 0.0f},
                 {head + Vector3{4.0f, 0.75f, 0.0f}, 1.0f, 0.0f},
                 {head + Vector3{0.0f, 5.0f, 0.0f}, 0.0f, 1.0f},
                 {head + Vector3{0.0f, -3.0f, 0.0f}, 0.0f, -1.0f}};
    for (const Case& c : cases) {
        octopus->headControl->SetPosition(c.lookAt);
        scene.Frames(1);
        for (const char* eye : {"lookL", "lookR"}) {
            auto look = body->FindBone(eye);
            ASSERT_TRUE(look);
            const float rad = look->rotation * 3.14159265f / 180.0f;
            if (c.cosSign != 0.0f)
                EXPECT_GT(std::cos(rad) * c.cosSign, 0.9f) << eye << " towards " << c.lookAt.x << ", " << c.lookAt.y;
            if (c.sinSign != 0.0f)
                EXPECT_GT(std::sin(rad) * c.sinSign, 0.9f) << eye << " towards " << c.lookAt.x << ", " << c.lookAt.y;
        }
    }
}
