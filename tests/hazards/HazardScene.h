#pragma once

#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "support/TempDataDir.h"
#include "golfer/RurevAnimationController.h"
#include "golfer/RurevController.h"
#include "hole/SceneController.h"
#include "hole/common/TheBall.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/physics/PhysicsWorld.h"

namespace hazards_test {

constexpr float kFrame = 1.0f / 60.0f;

inline std::filesystem::path BuildDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

// The hazards' testbed, loaded headless from the repository's assets: a flat
// street with a water pool (x 6..9), a toxic pool (14..17), a burning gutter
// (22..24), a lightning column (29.4..30.6), a sand bunker (36..39), a booster
// ramp (44), an unlucky hollow (50..52), the cup (58) and a walk-out point (62.5).
struct HazardScene {
    TempDataDir data;
    platform::Engine engine;
    SceneController* hole = nullptr;
    TheBall* ball = nullptr;
    RurevController* golfer = nullptr;
    int stops = 0;

    bool Load(const char* sceneName = "testbeds/TestHazards") {
        platform::Application::SetHeadless(true);
        const char* sounds = std::getenv("CF_SOUND_DIR");
        platform::Application::SetSoundDir(sounds && *sounds ? sounds : (BuildDir() / "sounds").string());
        platform::Application::SetAssetsDir(CF_SOURCE_ASSETS);
        platform::Random::InitState(3);
        engine.AddSystem<platform::PhysicsWorld>();
        platform::AudioSystem::Install(engine);
        std::string error;
        if (!platform::SceneManager::LoadSceneNow(sceneName, &error)) {
            ADD_FAILURE() << error;
            return false;
        }
        hole = platform::FindObjectOfType<SceneController>();
        ball = platform::FindObjectOfType<TheBall>();
        golfer = platform::FindObjectOfType<RurevController>();
        if (!hole || !ball || !golfer)
            return false;
        ball->onStopCallback.Add([this] { ++stops; });
        Frames(2);
        return true;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    bool RunUntilStopped(int maxFrames = 600) {
        int before = stops;
        for (int i = 0; i < maxFrames && stops == before; ++i) engine.Frame(kFrame);
        return stops > before;
    }
    // A stroke from `p` that starts the ball off with `velocity`.
    void StrikeFrom(platform::Vector3 p, platform::Vector2 velocity = {}) {
        ball->setPosition(p);
        ball->executeShot({0.0f, 0.0f});
        Frames(1);
        ball->SetVelocity(velocity);
    }
    platform::Vector3 BallPosition() const { return ball->transform()->position(); }
    // The component of type T on the object called `name` (inactive ones too).
    template <class T>
    T* Named(const std::string& name) const {
        for (T* c : platform::FindObjectsOfType<T>(true))
            if (c->gameObject()->name == name)
                return c;
        return nullptr;
    }
    static std::string Clip(platform::SkeletonAnimation* anim) {
        auto entry = anim ? anim->state().GetCurrent(0) : nullptr;
        return entry ? entry->animationName() : std::string();
    }
};

inline bool Near(platform::Vector3 a, platform::Vector3 b, float tolerance = 0.005f) {
    return platform::Vector3::Distance(a, b) < tolerance;
}

}  // namespace hazards_test
