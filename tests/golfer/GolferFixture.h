#pragma once

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "audio/BallSoundController.h"
#include "audio/SoundManager.h"
#include "flight/FlyingController.h"
#include "golfer/RurevAnimationController.h"
#include "golfer/RurevController.h"
#include "golfer/RurevSoundController.h"
#include "golfer/ShadowController.h"
#include "golfer/TurnLeftColliders.h"
#include "golfer/WalkingZones.h"
#include "hole/common/Tags.h"
#include "hole/common/TheBall.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/TrackEntry.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/LogCapture.h"

namespace golfer_test {

using platform::Vector2;
using platform::Vector3;
using States = RurevController::RurevStates;
using AnimState = RurevAnimationController::RurevAnimationState;

constexpr float kFrame = 1.0f / 60.0f;

// The build directory: test programs live at its top.
inline std::filesystem::path BuildDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

// The build's sound bank ($CF_SOUND_DIR overrides).
inline std::string SoundDir() {
    const char* v = std::getenv("CF_SOUND_DIR");
    return v && *v ? std::string(v) : (BuildDir() / "sounds").string();
}

inline std::filesystem::path RepoDir() {
    return std::filesystem::path(CF_TEST_FIXTURES).parent_path().parent_path();
}

// Assets to use instead of the repository's (a test's altered copy); empty for none.
inline std::string& AssetsOverride() {
    static std::string dir;
    return dir;
}
// Headless sound with the build's bank and the repository's assets.
inline void UseRepositoryAssets() {
    platform::Application::SetHeadless(true);
    platform::Application::SetSoundDir(SoundDir());
    const std::string& other = AssetsOverride();
    platform::Application::SetAssetsDir(other.empty() ? (RepoDir() / "assets").string() : other);
}

using LogLines = testsupport::LogCapture;

// The golfer prefab on flat ground (top at y = 0, x -30..30), with the
// ball (radius 0.08) at his feet at (0, 0.08). Real animation runtime,
// physics and (silent) sound. `before` runs before the first frame, when
// zones added there are still found by the golfer.
struct GolferFixture {
    platform::Engine engine;
    platform::PhysicsWorld* physics = nullptr;
    TheBall* ball = nullptr;
    platform::Rigidbody2D* body = nullptr;
    platform::GameObject* golferObject = nullptr;
    RurevController* golfer = nullptr;
    RurevAnimationController* anim = nullptr;
    RurevSoundController* sound = nullptr;
    ShadowController* shadow = nullptr;

    explicit GolferFixture(std::function<void(GolferFixture&)> before = {},
                           const std::string& prefab = "Golfer") {
        UseRepositoryAssets();
        platform::Random::InitState(7);
        physics = engine.AddSystem<platform::PhysicsWorld>();
        platform::AudioSystem::Install(engine);
        // Every scene that plays sound holds the sound manager with its table.
        platform::GameObject::Create("SoundManager")->AddComponent<SoundManager>()->clips =
            SoundManager::BankTable();
        Box("Ground", {0.0f, -1.0f}, {60.0f, 2.0f}, false)->gameObject()->tag = Tags::GROUND;

        platform::GameObject* b = platform::GameObject::Create("Ball");
        b->tag = Tags::BALL;
        b->transform()->SetPosition({0.0f, 0.08f, 0.0f});
        body = b->AddComponent<platform::Rigidbody2D>();
        body->SetMass(1.0f);
        body->SetDrag(0.3f);
        body->SetAngularDrag(0.5f);
        auto* collider = b->AddComponent<platform::CircleCollider2D>();
        collider->SetRadius(0.08f);
        collider->SetFriction(0.6f);
        auto* ballSound = b->AddComponent<BallSoundController>();
        ball = b->AddComponent<TheBall>();
        ball->rb2d = body;
        ball->soundController = ballSound;
        ball->FORCE_MULTIPLAYER = 500;

        golferObject = platform::SceneManager::InstantiatePrefab(prefab);
        if (!golferObject) {
            ADD_FAILURE() << "the prefab " << prefab << " did not load";
            return;
        }
        golferObject->transform()->SetPosition({0.0f, 0.08f, 0.0f});
        golfer = golferObject->GetComponent<RurevController>();
        anim = golferObject->GetComponent<RurevAnimationController>();
        sound = golferObject->GetComponent<RurevSoundController>();
        shadow = golferObject->GetComponentInChildren<ShadowController>();
        golfer->ball = ball;
        if (before)
            before(*this);
        Frames(1);
    }

    // A static box (a trigger when `trigger`), centred at `center`.
    static platform::BoxCollider2D* Box(const std::string& name, Vector2 center, Vector2 size, bool trigger,
                                        platform::Transform* parent = nullptr) {
        platform::GameObject* go = platform::GameObject::Create(name);
        if (parent)
            go->transform()->SetParent(parent, false);
        go->transform()->SetPosition({center.x, center.y, 0.0f});
        auto* box = go->AddComponent<platform::BoxCollider2D>();
        box->SetSize(size);
        box->SetTrigger(trigger);
        return box;
    }
    // Walking zones from rectangles (centre, size), in list order.
    static WalkingZones* Zones(const std::vector<std::pair<Vector2, Vector2>>& areas) {
        platform::GameObject* root = platform::GameObject::Create("WalkingZones");
        int i = 0;
        for (auto& [center, size] : areas)
            Box("Zone" + std::to_string(i++), center, size, true, root->transform());
        return root->AddComponent<WalkingZones>();
    }
    static TurnLeftColliders* TurnLeft(const std::vector<std::pair<Vector2, Vector2>>& areas) {
        platform::GameObject* root = platform::GameObject::Create("TurnLeft");
        int i = 0;
        for (auto& [center, size] : areas)
            Box("Left" + std::to_string(i++), center, size, true, root->transform());
        return root->AddComponent<TurnLeftColliders>();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
    // Frames until `done` holds (at most `maxFrames`); true when it did.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done())
                return true;
            WaitForRouteSearch();
            engine.Frame(kFrame);
        }
        return done();
    }

    // The route search runs on a worker thread while frames here cost no real
    // time: give a loaded machine's worker the wall-clock time a frame would.
    void WaitForRouteSearch() {
        FlyingController* flight = golfer && golfer->flyingController ? golfer->flyingController.get() : nullptr;
        if (!flight || !flight->IsSearching() || !flight->pathFindingJob())
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    platform::AnimationState& state() { return anim->skeletonAnimation->state(); }
    std::string Clip() {
        auto e = state().GetCurrent(0);
        return e ? e->animationName() : std::string();
    }
    Vector3 GolferPosition() const { return golferObject->transform()->position(); }
    Vector3 BallPosition() const { return ball->transform()->position(); }
    platform::AudioSource* primary() const { return sound->audioSourcePrimary.get(); }
    platform::AudioSource* secondary() const { return sound->audioSourceSecondary.get(); }
    platform::AudioSource* lowPriority() const { return sound->audioSourceLowPriority.get(); }

    // Into the stance, as the input machine does once the camera shows the ball.
    void TakeStance() {
        golfer->OnTouchDown();
        golfer->StartShotProcessInput();
    }
    // A whole shot: stance, a few aiming frames, the release with `pull`.
    void Shoot(Vector2 pull, int aimFrames = 3) {
        TakeStance();
        for (int i = 0; i < aimFrames; ++i) {
            golfer->OnTouchMoved(pull);
            Frames(1);
        }
        ASSERT_TRUE(golfer->OnTouchUp(pull));
    }
};

// A pull of `power` (power units) at `degrees` from +x.
inline Vector2 Pull(float power, float degrees) {
    const float r = degrees / 57.29577951308232f;
    return {power * std::cos(r), power * std::sin(r)};
}

}  // namespace golfer_test
