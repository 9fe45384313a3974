#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Renderable.h"
#include "platform/render/Shape.h"

namespace platform {

// Simple world-space particles: emitted at `rateOverTime` per second from a
// box (`boxSize`, centred on the object and turning with it), flying along
// the emitter's local `direction` (turned with it, spread by `spreadAngle`)
// at `startSpeed`, living `startLifetime` seconds and fading from startColor
// to endColor. Stopping emission lets the live particles finish.
//
// Ages (and so births and deaths) advance every frame; the flight is kept as
// a log of frame steps and played onto the particles when something looks at
// them (drawing, particlePosition), step by step in the same arithmetic, so a
// particle read late is where it would have been had it moved every frame.
class ParticleSystem : public Renderable {
    CF_COMPONENT(ParticleSystem)
public:
    float rateOverTime = 10.0f;
    float startLifetime = 1.0f;
    float startSpeed = 1.0f;
    float startSize = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color(1, 1, 1, 0);
    Vector3 boxSize{0, 0, 0};
    Vector2 direction{1, 0};
    float spreadAngle = 0.0f;  // degrees either side of `direction`
    Vector2 gravity{0, 0};     // world units/s²
    int maxParticles = 500;
    bool playOnAwake = true;
    // Each emitter draws from its own generator so that particles never
    // change the game's random sequence.
    int randomSeed = 1;
    // The particle's picture at size 1 (a unit disc by default).
    Shape particleShape = Shape::Circle(0.5f).SetSegments(12);

    // Emission on/off; live particles always finish their lives.
    void SetEmitting(bool on) { emitting_ = on; }
    bool isEmitting() const { return emitting_; }
    void Play() { emitting_ = true; }
    void Stop() { emitting_ = false; }
    void Clear();
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // World position and velocity of live particle i (0 = oldest).
    Vector3 particlePosition(int i) const {
        CatchUp();
        return particles_.at(static_cast<size_t>(i)).position;
    }
    Vector2 particleVelocity(int i) const {
        CatchUp();
        return particles_.at(static_cast<size_t>(i)).velocity;
    }
    // Adds `count` particles now.
    void Emit(int count);

    void Awake() override;
    void Update() override;
    void Submit(RenderQueue& queue) override;
    void Fields(FieldVisitor& f) override;
    bool WantsUpdate() const override { return true; }

private:
    struct Particle {
        Vector3 position;
        Vector2 velocity;
        float age;
        float lifetime;
        float size;
        uint64_t moved;  // steps of the log already played onto it
    };
    // One frame's flight: what it adds to every velocity, and its time.
    struct Step {
        Vector2 fall;
        float dt;
    };
    float Uniform(float lo, float hi);
    // Plays the logged steps onto every particle and drops the log.
    void CatchUp() const;
    // Forgets the start of the log once every particle has played it.
    void DropPlayedSteps();
    uint64_t stepsTaken() const { return firstStep_ + steps_.size(); }

    // Oldest first; positions and velocities as of each particle's `moved`.
    mutable std::vector<Particle> particles_;
    // Steps firstStep_ .. firstStep_ + size - 1, not yet played onto every particle.
    mutable std::vector<Step> steps_;
    mutable uint64_t firstStep_ = 0;
    bool emitting_ = false;
    float emitDebt_ = 0.0f;
    std::mt19937 rng_;
};

}  // namespace platform
