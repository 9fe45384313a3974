/*
 * Builds a miniature ending scene in code and drives it frame by frame for tests. The constructor
 * sets the process-wide platform state first, then creates the camera, golfer, path and scroll,
 * and last the scene controller that is handed the zone, the path and the markers. A test then
 * calls Begin, after which TapAt feeds screen taps to that controller and RunUntil steps the
 * engine until a condition holds. The golfer can also be put straight onto the path, and recorded
 * analytics events can be counted by name.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "audio/SoundManager.h"
#include "camera/CameraController.h"
#include "ending/EndSceneController.h"
#include "ending/EndScrollController.h"
#include "golfer/RurevAnimationController.h"
#include "golfer/RurevEndGameController.h"
#include "golfer/WalkingZone.h"
#include "golfer/WalkingZones.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "progression/GamePrefManager.h"
#include "support/LogCapture.h"
#include "support/SwitcherFixture.h"
#include "support/TempDataDir.h"

namespace ending_test {

using platform::Vector2;
using platform::Vector3;
using GameState = EndSceneController::GameState;

constexpr float kFrame = 1.0f / 60.0f;

// A small forest: level 0..60 × -5..25, the path flat at y = 0 to 20, rising
// to 2 at 30 and flat to 60; a footbridge over 8..12; the pull-back starts at
// 40 and the end marker stands at 50. The golfer walks without a rig (his
// arrival comes at once) unless `withRig`. A level list of Hole00 and Ending,
// the ending current; preferences and analytics in a fresh data dir.
struct EndingFixture {
    struct Options {
        bool withRig = false;
        float startX = 2.0f;
    };

    // Declaration order matters: the engine must exist before the next initialiser adds physics to
    // it, and destruction runs in reverse, so the engine goes before the data directory it may
    // write to.
    TempDataDir dir;
    platform::Engine engine;
    platform::PhysicsWorld* physics = engine.AddSystem<platform::PhysicsWorld>();
    SceneSwitcher* switcher = nullptr;
    CameraController* camera = nullptr;
    RurevEndGameController* golfer = nullptr;
    WalkingZone* zone = nullptr;
    EndScrollController* scroll = nullptr;
    EndSceneController* ending = nullptr;
    platform::Transform* topLimit = nullptr;

    // Delegates instead of using a default argument, which would need the member initialisers of
    // Options before EndingFixture is a complete type.
    EndingFixture() : EndingFixture(Options{}) {}
    explicit EndingFixture(const Options& o) {
        // Clock, screen and application settings are static and outlive a fixture, so each
        // construction sets them again before any object is made.
        platform::Time::Reset();
        platform::Screen::Set(1024, 512);
        platform::Application::SetHeadless(true);
        // The golfer's rig comes from the repository; preferences stay in the temp dir.
        platform::Application::SetAssetsDir(CF_SOURCE_ASSETS);
        // Silent sound with the build's bank: the boy's footsteps and the closing theme play.
        platform::Application::SetSoundDir(std::string(CF_BINARY_DIR) + "/sounds");
        platform::AudioSystem::Install(engine);
        platform::GameObject::Create("SoundManager")->AddComponent<SoundManager>()->clips = SoundManager::BankTable();
        std::vector<SceneListItem> list = MakeLevelList(1);
        SceneListItem end;
        end.fileName = "Ending";
        end.sceneName = "Ending";
        end.pair = 1;
        list.push_back(end);
        switcher = MakeSwitcher(list);
        // Index 1 is the Ending entry pushed behind the single hole at index 0.
        SceneSwitcher::currentLevelIndex = 1;

        platform::Transform* lowerLeft = Marker("LowerLeft", {0.0f, -5.0f});
        topLimit = Marker("UpperRight", {60.0f, 25.0f});
        platform::GameObject* zones = platform::GameObject::Create("WalkingZones");
        // Kept inactive until the child area is attached, so that activation finds the zone in
        // place. The camera, golfer, scroll and scene objects below follow the same pattern:
        // fields first, then SetActive(true).
        zones->SetActive(false);
        platform::GameObject* area = platform::GameObject::Create("Forest");
        area->transform()->SetParent(zones->transform());
        area->transform()->SetPosition({30.0f, 5.0f, 0.0f});
        // Centred on (30, 5), this box covers x 0..60 and y -5..15, so its top lies 10 below the
        // level's upper limit of 25.
        area->AddComponent<platform::BoxCollider2D>()->SetSize({60.0f, 20.0f});
        zone = area->AddComponent<WalkingZone>();
        zones->AddComponent<WalkingZones>();
        zones->SetActive(true);

        platform::GameObject* cam = platform::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->SetActive(false);
        cam->transform()->SetPosition({20.0f, 8.0f, -25.0f});
        cam->AddComponent<platform::Camera>();
        camera = cam->AddComponent<CameraController>();
        camera->lowerLeftCornerLimit = lowerLeft;
        camera->upperRightCornerLimit = topLimit;
        cam->SetActive(true);

        platform::GameObject* g = platform::GameObject::Create("EndGolfer");
        g->SetActive(false);
        golfer = g->AddComponent<RurevEndGameController>();
        // The animated body is a child, while the animation controller sits on the golfer object
        // itself. Both are wired before the golfer is activated; without the rig,
        // animationController is left unassigned.
        if (o.withRig) {
            platform::GameObject* body = platform::GameObject::Create("Body");
            body->transform()->SetParent(g->transform(), false);
            auto* skeleton = body->AddComponent<platform::SkeletonAnimation>();
            skeleton->rig = "golfer";
            auto* anim = g->AddComponent<RurevAnimationController>();
            anim->skeletonAnimation = skeleton;
            golfer->animationController = anim;
        }
        g->SetActive(true);

        platform::GameObject* ground = platform::GameObject::Create("Path");
        auto* edge = ground->AddComponent<platform::EdgeCollider2D>();
        // The slope climbs 2 over 10 units, so at x = 25 the path is at y = 1.
        edge->SetPoints({{0.0f, 0.0f}, {20.0f, 0.0f}, {30.0f, 2.0f}, {60.0f, 2.0f}});
        platform::GameObject* bridge = platform::GameObject::Create("Footbridge");
        bridge->transform()->SetPosition({10.0f, 0.0f, 0.0f});
        auto* bridgeBox = bridge->AddComponent<platform::BoxCollider2D>();
        bridgeBox->SetSize({4.0f, 1.0f});
        // A trigger does not block bodies physically. The footbridge matters through the
        // forbidenZones list below, where it marks x 8..12.
        bridgeBox->SetTrigger(true);

        platform::GameObject* s = platform::GameObject::Create("EndScroll");
        s->SetActive(false);
        scroll = s->AddComponent<EndScrollController>();
        // This is the same Transform the camera holds as its upper right limit, so moving it
        // affects both.
        scroll->topLimit = topLimit;
        scroll->endScrollTopPosition = Marker("ScrollTop", {30.0f, 60.0f});
        scroll->endScrollmiddlePossition = Marker("ScrollMiddle", {40.0f, 40.0f});
        scroll->endScrollbottomPosition = Marker("ScrollBottom", {50.0f, 10.0f});
        s->SetActive(true);

        platform::GameObject* e = platform::GameObject::Create("EndScene");
        e->SetActive(false);
        ending = e->AddComponent<EndSceneController>();
        // The start marker hangs at y = 3, above the path, which is at y = 0 for the default x of
        // 2.
        ending->initialBallPosition = Marker("Start", {o.startX, 3.0f});
        ending->zoomOutStartPosition = Marker("ZoomOut", {40.0f, 0.0f});
        ending->levelEndPosition = Marker("LevelEnd", {50.0f, 0.0f});
        ending->walkingZone = zone;
        ending->colliderPath = edge;
        ending->forbidenZones = {bridgeBox};
        e->SetActive(true);
        // One frame has already run when the constructor returns, so a test that counts frames or
        // time should not assume it starts from zero.
        Frame();
    }

    static platform::Transform* Marker(const std::string& name, Vector2 at) {
        platform::Transform* t = platform::GameObject::Create(name)->transform();
        t->SetPosition(at);
        return t;
    }

    void Frame() { engine.Frame(kFrame); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Frames until `done` holds, at most `seconds`; whether it held.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        // The quotient is truncated: kFrame as a float is slightly more than 1/60, so 30 s gives
        // 1799 steps, not 1800. The condition is tested before each step, so one that already
        // holds costs no frame.
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (done()) return true;
            Frame();
        }
        // Catches a condition that only became true in the last step.
        return done();
    }
    // The camera comes down and taps are taken.
    void Begin() {
        ending->StartLevel([](float) {}, [] {}, [] {});
        // A failed ASSERT here only leaves Begin; the calling test carries on unless it checks for
        // a fatal failure itself.
        ASSERT_TRUE(RunUntil([&] { return ending->state == GameState::IDLE; }, 30.0f));
    }
    // A tap on the screen where the world point `x` (at the path's height) shows.
    void TapAt(float x) {
        // The conversion uses the camera as it stands at this moment, so a tap computed before the
        // camera moves would point elsewhere. Nothing here checks that the point lies within the
        // 1024 by 512 screen.
        const Vector3 w = ending->GetPathPosition({x, 0.0f, 0.0f}, true);
        const Vector3 s = platform::Camera::main()->WorldToScreenPoint(w);
        ending->OnTap({s.x, s.y});
    }
    float GolferX() const { return golfer->transform()->position().x; }
    // Moves the transform directly, without a tap or a walk. The height comes from the path, so he
    // is not left floating or sunk on the slope.
    void PlaceGolfer(float x) { golfer->transform()->SetPosition(ending->GetPathPosition({x, 0.0f, 0.0f}, true)); }
    int Count(const std::string& analyticsName) const {
        const auto events = dir.Analytics();
        // The lookup on a const json object has no fallback, so every recorded event must carry a
        // "name" key.
        return static_cast<int>(std::count_if(events.begin(), events.end(),
                                              [&](const nlohmann::json& e) { return e["name"] == analyticsName; }));
    }
};

}  // namespace ending_test
