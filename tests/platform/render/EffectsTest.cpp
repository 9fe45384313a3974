#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "support/RenderFixture.h"
#include "platform/engine/Random.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"

using namespace platform;
using rendertest::Near;
using rendertest::PixelAt;
using rendertest::Rgba;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class TrailTest : public rendertest::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        GameObject* ball = GameObject::Create("Ball");
        ball->transform()->SetPosition({-8, 0, 0});
        trail = ball->AddComponent<TrailRenderer>();
        trail->time = 0.5f;
        trail->startWidth = 0.6f;
        trail->startColor = Color(1, 0.5f, 0, 1);
        trail->endColor = Color(1, 0.5f, 0, 0);
    }
    void Move(int frames, Vector3 step) {
        for (int i = 0; i < frames; ++i) {
            trail->transform()->Translate(step);
            Frame();
        }
    }
    TrailRenderer* trail = nullptr;
};

TEST_F(TrailTest, LeavesAFadingStreakBehindTheMovingObject) {
    Move(20, {0.25f, 0, 0});  // from x = -8 to x = -3 in 1/3 s
    EXPECT_GT(trail->positionCount(), 10);
    const Image& f = grabber->frame;
    Rgba head = PixelAt(f, Px(-3.3f), Py(0));
    Rgba tail = PixelAt(f, Px(-7.0f), Py(0));
    EXPECT_GT(head.r, 200);
    EXPECT_GT(head.r, tail.r + 60);  // older points have faded towards the background
    EXPECT_TRUE(Near(PixelAt(f, Px(-5), Py(1)), 10, 20, 30));
}

TEST_F(TrailTest, StopsGrowingWhenNotEmittingAndClearsAtOnce) {
    Move(10, {0.25f, 0, 0});
    trail->emitting = false;
    Move(10, {0.25f, 0, 0});
    int frozen = trail->positionCount();
    EXPECT_GT(frozen, 0);
    Move(30, {0.25f, 0, 0});  // 0.5 s more: every point has expired
    EXPECT_EQ(trail->positionCount(), 0);

    trail->emitting = true;
    Move(10, {0.25f, 0, 0});
    EXPECT_GT(trail->positionCount(), 0);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
    trail->transform()->SetPosition({6, 0, 0});  // put back elsewhere: no streak across the screen
    const Image& f = Frame();
    EXPECT_TRUE(Near(PixelAt(f, Px(0), Py(0)), 10, 20, 30));
}

class ParticleTest : public ::testing::Test {
protected:
    ParticleSystem* Emitter(float rate, float lifetime) {
        GameObject* go = GameObject::Create("Emitter");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->rateOverTime = rate;
        ps->startLifetime = lifetime;
        return ps;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(kDt);
    }
    Engine engine;
};

TEST_F(ParticleTest, EmitsAtItsRateAndLiveParticlesFinishAfterStop) {
    ParticleSystem* ps = Emitter(30.0f, 1.0f);
    Run(30);
    EXPECT_NEAR(ps->particleCount(), 15, 1);
    ps->SetEmitting(false);
    EXPECT_FALSE(ps->isEmitting());
    Run(40);  // the oldest have died, none were added
    int left = ps->particleCount();
    EXPECT_GT(left, 0);
    EXPECT_LT(left, 15);
    Run(31);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    Run(10);
    EXPECT_GT(ps->particleCount(), 0);
}

TEST_F(ParticleTest, BoxAreaAndDirectionTurnWithTheEmitter) {
    ParticleSystem* ps = Emitter(0.0f, 5.0f);
    ps->boxSize = {4, 0, 0};
    ps->direction = {1, 0};
    ps->startSpeed = 2.0f;
    ps->transform()->SetPosition({10, 5, 0});
    ps->transform()->SetLocalEulerAngles({0, 0, 90});
    ps->Emit(50);
    Run(1);
    ASSERT_EQ(ps->particleCount(), 50);
    // The box's long side now runs along y, and the particles fly along +y.
    float lo = 100, hi = -100;
    for (int i = 0; i < ps->particleCount(); ++i) {
        Vector3 p = ps->particlePosition(i);
        EXPECT_NEAR(p.x, 10.0f, 1e-3f);
        EXPECT_GE(p.y, 5.0f - 2.0f);
        EXPECT_LE(p.y, 5.0f + 2.0f + 2.0f * kDt + 1e-3f);
        lo = std::min(lo, p.y);
        hi = std::max(hi, p.y);
        EXPECT_NEAR(ps->particleVelocity(i).x, 0.0f, 1e-4f);
        EXPECT_NEAR(ps->particleVelocity(i).y, 2.0f, 1e-4f);
    }
    EXPECT_GT(hi - lo, 2.0f);  // spread over the box, not a point
}

// New particles start where the emitter is now, however it got there: moved
// itself, moved or turned through its parent, re-parented, or given a new
// direction, between emissions and with emissions in between that change nothing.
TEST_F(ParticleTest, NewParticlesFollowEveryChangeOfTheEmittersPlacement) {
    GameObject* holder = GameObject::Create("Holder");
    ParticleSystem* ps = Emitter(0.0f, 100.0f);
    ps->startSpeed = 1.0f;
    ps->transform()->SetParent(holder->transform(), false);
    ps->transform()->SetLocalPosition({1, 0, 0});
    GameObject* other = GameObject::Create("Other");
    other->transform()->SetPosition({-5, 5, 0});
    struct Case {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"as placed", [] {}},
        {"again, nothing changed", [] {}},
        {"the emitter moved", [&] { ps->transform()->SetLocalPosition({2, 1, 0}); }},
        {"the parent moved", [&] { holder->transform()->SetPosition({10, -3, 0}); }},
        {"the parent turned", [&] { holder->transform()->SetLocalEulerAngles({0, 0, 90}); }},
        {"the parent scaled", [&] { holder->transform()->SetLocalScale({2, 2, 1}); }},
        {"the emitter turned", [&] { ps->transform()->SetLocalEulerAngles({0, 0, -30}); }},
        {"a new direction", [&] { ps->direction = {0, 1}; }},
        {"re-parented", [&] { ps->transform()->SetParent(other->transform(), false); }},
        {"the new parent moved", [&] { other->transform()->SetPosition({3, 3, 0}); }},
        {"let go of its parent", [&] { ps->transform()->SetParent(nullptr, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        ps->Emit(1);
        const int last = ps->particleCount() - 1;
        const Vector3 at = ps->transform()->position();
        const float angle = std::atan2(ps->direction.y, ps->direction.x) +
                            ps->transform()->eulerAngles().z * 0.017453292519943295f;
        EXPECT_NEAR(ps->particlePosition(last).x, at.x, 1e-4f);
        EXPECT_NEAR(ps->particlePosition(last).y, at.y, 1e-4f);
        EXPECT_NEAR(ps->particleVelocity(last).x, std::cos(angle), 1e-4f);
        EXPECT_NEAR(ps->particleVelocity(last).y, std::sin(angle), 1e-4f);
    }
}

TEST_F(ParticleTest, ParticlesDrawFromTheirOwnGeneratorNotTheGames) {
    Random::InitState(7);
    float expected = Random::value();
    Random::InitState(7);
    ParticleSystem* a = Emitter(0.0f, 1.0f);
    ParticleSystem* b = Emitter(0.0f, 1.0f);
    a->boxSize = b->boxSize = {3, 3, 0};
    a->Emit(20);
    b->Emit(20);
    EXPECT_FLOAT_EQ(Random::value(), expected);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(a->particlePosition(i), b->particlePosition(i));  // same seed, same sequence
}

// Particles as they were updated every frame, all of them, for comparison:
// each frame ages and moves every particle and ends the lives that are over;
// newcomers are taken from the emitter as born.
struct EagerParticles {
    struct P {
        Vector3 position;
        Vector2 velocity;
        float age;
        float lifetime;
    };
    std::vector<P> live;

    void Frame(float dt, Vector2 gravity) {
        const Vector2 fall = gravity * dt;
        std::vector<P> kept;
        for (P p : live) {
            p.age += dt;
            p.velocity += fall;
            p.position += Vector3(p.velocity * dt);
            if (p.age >= p.lifetime) continue;
            kept.push_back(p);
        }
        live = kept;
    }
    void TakeNewcomers(const ParticleSystem& ps, float lifetime) {
        for (int i = static_cast<int>(live.size()); i < ps.particleCount(); ++i)
            live.push_back({ps.particlePosition(i), ps.particleVelocity(i), 0.0f, lifetime});
    }
};

std::vector<uint32_t> Bits(const std::vector<Vector3>& positions, const std::vector<Vector2>& velocities) {
    std::vector<uint32_t> out;
    for (Vector3 p : positions)
        for (float f : {p.x, p.y, p.z}) out.push_back(std::bit_cast<uint32_t>(f));
    for (Vector2 v : velocities)
        for (float f : {v.x, v.y}) out.push_back(std::bit_cast<uint32_t>(f));
    return out;
}

std::vector<uint32_t> Bits(const ParticleSystem& ps, int count) {
    std::vector<Vector3> positions;
    std::vector<Vector2> velocities;
    for (int i = 0; i < count; ++i) {
        positions.push_back(ps.particlePosition(i));
        velocities.push_back(ps.particleVelocity(i));
    }
    return Bits(positions, velocities);
}

std::vector<uint32_t> Bits(const EagerParticles& e) {
    std::vector<Vector3> positions;
    std::vector<Vector2> velocities;
    for (const EagerParticles::P& p : e.live) {
        positions.push_back(p.position);
        velocities.push_back(p.velocity);
    }
    return Bits(positions, velocities);
}

// Ageing and flight are played onto the particles only when needed: an
// emitter read every frame and one read now and then must both hold, bit for
// bit, what updating every particle every frame gives — through gravity
// changed mid-flight, uneven and zero frame times, a pause in emission that
// lets every particle die, a Clear, long stretches unread while the oldest
// die, and lifetimes changed so that the young may die before the old.
TEST_F(ParticleTest, ParticlesReadLateAreWhereParticlesUpdatedEveryFrameAre) {
    auto make = [&] {
        ParticleSystem* ps = Emitter(40.0f, 1.0f);
        ps->boxSize = {2, 1, 0};
        ps->spreadAngle = 35.0f;
        ps->startSpeed = 1.7f;
        ps->gravity = {0.3f, -2.5f};
        ps->randomSeed = 11;
        return ps;
    };
    ParticleSystem* watched = make();
    ParticleSystem* unwatched = make();
    EagerParticles eager;
    const std::vector<int> reads = {1, 7, 40, 41, 95, 130, 200, 410, 445, 520, 900, 905, 1040, 1300};
    int died = 0;
    for (int f = 0; f <= 1300; ++f) {
        for (ParticleSystem* ps : {watched, unwatched}) {
            if (f == 60)
                ps->gravity = {-0.5f, 1.0f};
            if (f == 150)
                ps->Stop();
            if (f == 230)  // every particle died meanwhile
                ps->Play();
            if (f == 880)
                ps->Clear();
            if (f == 400 || f == 1000)
                ps->startLifetime = 0.4f;
            if (f == 430 || f == 1100)
                ps->startLifetime = 1.0f;
            ps->transform()->SetPosition({0.01f * static_cast<float>(f), 0.0f, 0.0f});
        }
        if (f == 880)
            eager.live.clear();
        const float dt = f % 97 == 5 ? 0.0f : (f % 31 == 0 ? 2.5f * kDt : kDt);
        const size_t before = eager.live.size();
        engine.Frame(dt);
        eager.Frame(dt, watched->gravity);
        died += static_cast<int>(before - eager.live.size());
        SCOPED_TRACE(::testing::Message() << "frame " << f);
        ASSERT_GE(watched->particleCount(), static_cast<int>(eager.live.size()));
        ASSERT_EQ(Bits(*watched, static_cast<int>(eager.live.size())), Bits(eager));
        eager.TakeNewcomers(*watched, watched->startLifetime);
        if (std::find(reads.begin(), reads.end(), f) == reads.end())
            continue;
        ASSERT_EQ(unwatched->particleCount(), watched->particleCount());
        EXPECT_EQ(Bits(*unwatched, unwatched->particleCount()), Bits(*watched, watched->particleCount()));
    }
    EXPECT_GT(watched->particleCount(), 20);
    EXPECT_GT(died, 500);
}

}  // namespace
