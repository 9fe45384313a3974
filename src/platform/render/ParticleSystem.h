#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Transform.h"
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
// Each frame's time and pull are kept in a log and played onto a particle,
// step by step in the same arithmetic as moving it every frame, only when
// needed: its age when it might die (the oldest, while all share one
// lifetime), its age and flight when something looks (drawing,
// particlePosition). A particle read late is exactly where, and as old as, it
// would have been had it been updated every frame.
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
    int particleCount() const { return static_cast<int>(particles_.size() - head_); }
    // World position and velocity of live particle i (0 = oldest).
    Vector3 particlePosition(int i) const { return Live(i).position; }
    Vector2 particleVelocity(int i) const { return Live(i).velocity; }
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
        uint64_t moved;  // log steps flown so far
        uint64_t aged;   // log steps added to `age` so far
    };
    // One frame of the log: what it adds to every velocity, and its time.
    struct Step {
        Vector2 fall;
        float dt;
    };
    float Uniform(float lo, float hi);
    uint64_t stepsTaken() const { return firstStep_ + steps_.size(); }
    // Brings a particle's age, or its flight, up to the last logged step.
    void Age(Particle& p) const;
    void Fly(Particle& p) const;
    // Ends the lives that are over this frame, keeping the others in order.
    void RetireOldest();
    void RetireAny();
    // Plays the whole log onto every particle and drops it.
    void CatchUp() const;
    // Forgets what every particle has played, and the retired particles.
    void Trim();
    const Particle& Live(int i) const;
    // Where new particles start and the angle they leave at: made again only
    // when the emitter's transform chain or `direction` changed (same bits
    // give the same placement, so this changes no particle).
    void UpdatePlacement();

    // Oldest first; the live ones start at head_. Ages and flights are
    // as of each particle's `aged` and `moved`.
    mutable std::vector<Particle> particles_;
    size_t head_ = 0;
    // Whether every live particle has the same lifetime: then they die
    // oldest first (an older particle's age is never below a younger one's)
    // and only the oldest need ageing each frame.
    bool sameLifetime_ = true;
    // Steps firstStep_ .. firstStep_ + size - 1 of the frames' log.
    mutable std::vector<Step> steps_;
    mutable uint64_t firstStep_ = 0;
    uint64_t placedAt_ = 0;  // the transform's world revision the placement was made at
    Vector2 placedDirection_;
    Affine placement_;
    float base_ = 0.0f;
    bool emitting_ = false;
    float emitDebt_ = 0.0f;
    std::mt19937 rng_;
};

}  // namespace platform
