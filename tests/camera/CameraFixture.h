#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "camera/CameraController.h"
#include "golfer/TurnLeftColliders.h"
#include "golfer/WalkingZone.h"
#include "golfer/WalkingZones.h"
#include "hole/common/TheBall.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Transform.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "support/LogCapture.h"

namespace camera_test {

using platform::Vector2;
using platform::Vector3;
using State = CameraController::State;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 0.02f;  // one frame of exactly one physics step
// Powers of two, so that the view's size and the border lines are exact floats.
constexpr int kW = 1024;
constexpr int kH = 512;

using ErrorLog = testsupport::LogCapture;

// A camera over a level rectangle with a ball that tests place by hand (no
// body: nothing but the test moves it). The screen is 1024 × 512 (aspect 2).
struct CameraFixture {
    struct Options {
        Vector2 lowerLeft{0.0f, 0.0f};
        Vector2 upperRight{100.0f, 30.0f};
        Vector3 cameraAt{30.0f, 10.0f, -20.0f};
        Vector3 ballAt{30.0f, 5.0f, 0.0f};
        bool withBall = true;
        // Runs after the level and the ball exist, before the camera is made.
        std::function<void(CameraFixture&)> before;
        // Runs on the inactive camera object before it wakes (scene fields).
        std::function<void(CameraController&)> fields;
    };

    platform::Engine engine;
    platform::PhysicsWorld* physics = engine.AddSystem<platform::PhysicsWorld>();
    platform::Transform* lowerLeft = nullptr;
    platform::Transform* upperRight = nullptr;
    TheBall* ball = nullptr;
    platform::Camera* camera = nullptr;
    CameraController* controller = nullptr;

    CameraFixture() : CameraFixture(Options{}) {}
    explicit CameraFixture(const Options& o) {
        platform::Screen::Set(kW, kH);
        lowerLeft = Marker("LowerLeft", o.lowerLeft);
        upperRight = Marker("UpperRight", o.upperRight);
        if (o.withBall) {
            platform::GameObject* b = platform::GameObject::Create("Ball");
            b->tag = "Ball";
            b->transform()->SetPosition(o.ballAt);
            ball = b->AddComponent<TheBall>();
        }
        if (o.before)
            o.before(*this);

        platform::GameObject* cam = platform::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->SetActive(false);
        cam->transform()->SetPosition(o.cameraAt);
        camera = cam->AddComponent<platform::Camera>();
        controller = cam->AddComponent<CameraController>();
        controller->lowerLeftCornerLimit = lowerLeft;
        controller->upperRightCornerLimit = upperRight;
        if (o.fields)
            o.fields(*controller);
        cam->SetActive(true);
        engine.Frame(kFrame);  // Start: the shot hook is attached
    }

    static platform::Transform* Marker(const std::string& name, Vector2 at) {
        platform::Transform* t = platform::GameObject::Create(name)->transform();
        t->SetPosition(at);
        return t;
    }
    // A box-shaped area child of `parent` (its collider made after it is placed).
    static platform::GameObject* Area(platform::GameObject* parent, const std::string& name, Vector2 centre,
                                      Vector2 size) {
        platform::GameObject* go = platform::GameObject::Create(name);
        go->transform()->SetParent(parent->transform());
        go->transform()->SetPosition(centre);
        go->AddComponent<platform::BoxCollider2D>()->SetSize(size);
        return go;
    }

    Vector3 CameraPosition() const { return controller->transform()->position(); }
    void PlaceCamera(Vector3 p) { controller->transform()->SetPosition(p); }
    Vector3 BallPosition() const { return ball->transform()->position(); }
    void PlaceBall(Vector3 p) { ball->transform()->SetPosition(p); }
    // The ball's screen position in fractions of the screen.
    Vector2 BallOnScreen() const {
        Vector3 s = camera->WorldToScreenPoint(BallPosition());
        return {s.x / kW, s.y / kH};
    }
    // Puts the ball on the play plane under the screen point (fractions).
    void PutBallOnScreen(float fx, float fy) {
        Vector3 w = camera->ScreenToWorldPoint({fx * kW, fy * kH, -CameraPosition().z});
        PlaceBall({w.x, w.y, 0.0f});
    }
    // The ball's shot callbacks, as at a strike.
    void Shoot() { ball->onShotCallback.Invoke(); }

    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Frame(kStep);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    void Seconds(float s) { Frames(static_cast<int>(std::ceil(s / kFrame))); }

    // A depth whose view is exactly `halfHeight` high above the centre.
    float DepthForHalfHeight(float halfHeight) const {
        const float z = -halfHeight / controller->tanHalfFOV;
        float up = z, down = z;
        for (int i = 0; i < 20000; ++i) {
            if (controller->HalfHeightAt(up) == halfHeight && camera->HalfHeightAt(-up) == halfHeight)
                return up;
            if (controller->HalfHeightAt(down) == halfHeight && camera->HalfHeightAt(-down) == halfHeight)
                return down;
            up = std::nextafter(up, 0.0f);
            down = std::nextafter(down, -1000.0f);
        }
        ADD_FAILURE() << "no depth gives a half height of exactly " << halfHeight;
        return z;
    }

    static bool Near(Vector3 a, Vector3 b, float eps = 1e-3f) {
        return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps;
    }
};

}  // namespace camera_test

namespace platform {
inline std::ostream& operator<<(std::ostream& os, Vector3 v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace platform
