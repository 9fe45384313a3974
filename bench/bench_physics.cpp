// One headless engine frame of a ball rolling in a valley of 300 static edge
// segments, against a bare Box2D world of the same bodies and shapes stepped
// as often (50 Hz under 60 Hz frames).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

constexpr int kSegments = 300;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 0.02f;
constexpr float kBallRadius = 0.2f;

// A parabolic valley, so the ball keeps rolling to and fro instead of sleeping.
platform::Vector2 ValleyPoint(int i) {
    float x = -30.0f + 60.0f * static_cast<float>(i) / kSegments;
    return {x, 0.004f * x * x};
}

const platform::Vector2 kBallStart{-25.0f, 3.0f};

void BuildScene(bool withPhysics, platform::Engine& engine) {
    if (withPhysics)
        engine.AddSystem<platform::PhysicsWorld>();
    for (int i = 0; i < kSegments; ++i) {
        platform::GameObject* go = platform::GameObject::Create("Segment");
        go->AddComponent<platform::EdgeCollider2D>()->SetPoints({ValleyPoint(i), ValleyPoint(i + 1)});
    }
    platform::GameObject* ball = platform::GameObject::Create("Ball");
    ball->transform()->SetPosition(kBallStart);
    ball->AddComponent<platform::Rigidbody2D>();
    ball->AddComponent<platform::CircleCollider2D>()->SetRadius(kBallRadius);
}

void RunFrames(benchmark::State& state, bool withPhysics) {
    platform::Engine engine;
    BuildScene(withPhysics, engine);
    for (int i = 0; i < 60; ++i) engine.Frame(kFrame);  // settle onto the slope
    for (auto _ : state) engine.Frame(kFrame);
    if (auto* w = engine.GetSystem<platform::PhysicsWorld>())
        state.counters["steps/frame"] =
            static_cast<double>(w->stepCount() - 60 * 5 / 6) / static_cast<double>(state.iterations());
}

void BM_EngineFrame(benchmark::State& state) {
    RunFrames(state, true);
}
BENCHMARK(BM_EngineFrame);

// The same frame loop and objects without the physics system: what the frame
// costs the engine core alone.
void BM_EngineFrameNoPhysics(benchmark::State& state) {
    RunFrames(state, false);
}
BENCHMARK(BM_EngineFrameNoPhysics);

// The bodies and fixtures the physics layer builds for the scene above: one
// static body per segment holding two one-sided chains (both faces), and a
// dynamic circle with unit mass.
void BM_BareBox2D(benchmark::State& state) {
    b2World world(b2Vec2(0.0f, -9.81f));
    for (int i = 0; i < kSegments; ++i) {
        platform::Vector2 a = ValleyPoint(i), b = ValleyPoint(i + 1);
        b2BodyDef def;
        def.position.Set(a.x, a.y);
        b2Body* body = world.CreateBody(&def);
        b2Vec2 pts[2] = {b2Vec2(b.x - a.x, b.y - a.y), b2Vec2(0, 0)};
        for (int side = 0; side < 2; ++side) {
            b2ChainShape chain;
            chain.CreateChain(pts, 2, pts[1], pts[0]);
            b2FixtureDef fd;
            fd.shape = &chain;
            fd.friction = 0.4f;
            body->CreateFixture(&fd);
            std::swap(pts[0], pts[1]);
        }
    }
    b2BodyDef ballDef;
    ballDef.type = b2_dynamicBody;
    ballDef.position.Set(kBallStart.x, kBallStart.y);
    ballDef.angularDamping = 0.05f;
    b2Body* ball = world.CreateBody(&ballDef);
    b2CircleShape circle;
    circle.m_radius = kBallRadius;
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.density = 1.0f;
    fd.friction = 0.4f;
    ball->CreateFixture(&fd);
    b2MassData md;
    ball->GetMassData(&md);
    md.I *= 1.0f / md.mass;
    md.mass = 1.0f;
    ball->SetMassData(&md);

    float acc = 0.0f;
    auto frame = [&] {
        acc += kFrame;
        while (acc >= kStep) {
            world.Step(kStep, 8, 3);
            acc -= kStep;
        }
    };
    for (int i = 0; i < 60; ++i) frame();
    for (auto _ : state) frame();
}
BENCHMARK(BM_BareBox2D);

}  // namespace

BENCHMARK_MAIN();
