#pragma once

#include <functional>
#include <string>

#include "support/SwitcherFixture.h"
#include "support/TempDataDir.h"
#include "HoleDoubles.h"
#include "audio/BallSoundController.h"
#include "hole/SceneController.h"
#include "hole/common/Tags.h"
#include "hole/common/TheBall.h"
#include "input/InputManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

using InputManager = com::quillonstudio::input::InputManager;

// A small hole built in code. The level rectangle runs from (-2, -2) to
// (20, 10); the ground (top at y = 0) runs from x = -5 to 25 with a sand strip
// from 3 to 5 and a cup pit (floor at -0.3) from 7.8 to 8.2 whose trigger is
// the hole collider (its object at (8, -0.1)). The ball (radius 0.1) sits on
// the tee at (0, 0.1).
struct HoleFixture {
    static constexpr float kFrame = 1.0f / 60.0f;
    static inline const platform::Vector3 kTee{0.0f, 0.1f, 0.0f};
    static inline const platform::Vector3 kCup{8.0f, -0.1f, 0.0f};

    TempDataDir data;
    platform::Engine engine;
    platform::PhysicsWorld* physics = engine.AddSystem<platform::PhysicsWorld>();
    TheBall* ball = nullptr;
    platform::Rigidbody2D* body = nullptr;
    platform::CircleCollider2D* ballCollider = nullptr;
    BallSoundController* sound = nullptr;
    platform::BoxCollider2D* cup = nullptr;
    platform::BoxCollider2D* sand = nullptr;
    RecordingRurev* golfer = nullptr;
    RecordingCamera* camera = nullptr;
    InputManager* input = nullptr;
    SceneController* hole = nullptr;
    platform::Transform* tee = nullptr;
    int stops = 0;

    // `before` runs after the course exists and before the hole's controller
    // is created (hazards and mechanisms added there are found by it).
    explicit HoleFixture(std::function<void(HoleFixture&)> before = {}) {
        Box("GroundWest", Tags::GROUND, {-1.0f, -0.5f}, {8.0f, 1.0f});
        sand = Box("Sand", Tags::SAND, {4.0f, -0.5f}, {2.0f, 1.0f});
        Box("GroundMiddle", Tags::GROUND, {6.4f, -0.5f}, {2.8f, 1.0f});
        Box("CupFloor", Tags::GROUND, {8.0f, -0.8f}, {0.4f, 1.0f});
        Box("GroundEast", Tags::GROUND, {16.6f, -0.5f}, {16.8f, 1.0f});
        cup = Box("Cup", Tags::HOLE, {kCup.x, kCup.y}, {0.4f, 0.4f});
        cup->SetTrigger(true);

        platform::GameObject* b = platform::GameObject::Create("Ball");
        b->tag = Tags::BALL;
        b->transform()->SetPosition(kTee);
        body = b->AddComponent<platform::Rigidbody2D>();
        body->SetDrag(0.3f);
        body->SetAngularDrag(0.5f);
        ballCollider = b->AddComponent<platform::CircleCollider2D>();
        ballCollider->SetRadius(0.1f);
        ballCollider->SetFriction(0.6f);
        sound = b->AddComponent<BallSoundController>();
        ball = b->AddComponent<TheBall>();
        ball->rb2d = body;
        ball->soundController = sound;
        ball->FORCE_MULTIPLAYER = 500;

        golfer = platform::GameObject::Create("Golfer")->AddComponent<RecordingRurev>();
        golfer->transform()->SetPosition({-0.5f, 0.5f, 0.0f});
        camera = platform::GameObject::Create("Camera")->AddComponent<RecordingCamera>();
        input = platform::GameObject::Create("Input")->AddComponent<InputManager>();
        tee = platform::GameObject::Create("Tee")->transform();
        tee->SetPosition(kTee);
        platform::Transform* ll = platform::GameObject::Create("LowerLeft")->transform();
        ll->SetPosition({-2.0f, -2.0f, 0.0f});
        platform::Transform* ur = platform::GameObject::Create("UpperRight")->transform();
        ur->SetPosition({20.0f, 10.0f, 0.0f});

        if (before)
            before(*this);

        platform::GameObject* h = platform::GameObject::Create("Hole");
        h->SetActive(false);
        hole = h->AddComponent<SceneController>();
        hole->initialBallPosition = tee;
        hole->setInitialBallPosition = true;
        hole->lowerLeftCornerLimit = ll;
        hole->upperRightCornerLimit = ur;
        hole->sandSurfaces = {platform::Ref<platform::Collider2D>(sand)};
        hole->ball = ball;
        hole->ballCollider = ballCollider;
        hole->holeCollider = cup;
        hole->player = golfer;
        h->SetActive(true);
        ball->onStopCallback.Add([this] { ++stops; });
    }

    // A level list whose current hole is this one ("HoleFixture", par 3).
    SceneSwitcher* AddSwitcher() {
        auto list = MakeLevelList(2);
        list[0].fileName = "HoleFixture";
        list[0].sceneName = "Fixture Hole";
        SceneSwitcher* s = MakeSwitcher(list);
        SceneSwitcher::currentLevelIndex = 0;
        return s;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    // Frames until the ball reports a stop (or `maxFrames` pass); true on a stop.
    bool RunUntilStopped(int maxFrames = 900) {
        int before = stops;
        for (int i = 0; i < maxFrames && stops == before; ++i) engine.Frame(kFrame);
        return stops > before;
    }
    // A stroke that does not move the ball: the ball is struck where it lies
    // and comes to rest there again.
    void TapAt(platform::Vector3 p) {
        ball->setPosition(p);
        ball->executeShot({0.0f, 0.0f});
    }
    platform::Vector3 BallPosition() const { return ball->transform()->position(); }
    // Within the few millimetres that resting contacts leave.
    static bool Near(platform::Vector3 a, platform::Vector3 b) {
        return platform::Vector3::Distance(a, b) < 0.005f;
    }

private:
    platform::BoxCollider2D* Box(const std::string& name, const char* tag, platform::Vector2 center,
                                 platform::Vector2 size) {
        platform::GameObject* go = platform::GameObject::Create(name);
        go->tag = tag;
        go->transform()->SetPosition({center.x, center.y, 0.0f});
        auto* box = go->AddComponent<platform::BoxCollider2D>();
        box->SetSize(size);
        return box;
    }
};
