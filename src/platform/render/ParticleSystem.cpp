/*
 * Emits particles, ages and moves them, and submits them as one mesh. Update logs each frame's
 * time step and fall, retires the dead, trims storage and then emits. Ageing and flight are
 * replayed from that log when needed, so movement waits until Submit or Live calls CatchUp. Live
 * particles start at head_ with the oldest first, and step number k is found at steps_[k -
 * firstStep_].
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace platform {

CF_REGISTER_COMPONENT(ParticleSystem);

// An empty range returns lo without drawing a number, so setting a spread or box side to zero also
// changes which random numbers the later calls get.
float ParticleSystem::Uniform(float lo, float hi) {
    if (hi <= lo) return lo;
    return std::uniform_real_distribution<float>(lo, hi)(rng_);
}

void ParticleSystem::Awake() {
    rng_.seed(static_cast<uint32_t>(randomSeed));
    emitting_ = playOnAwake;
}

namespace {
// Bits tell 0 from -0, which atan2 can turn into opposite angles, and let a NaN equal itself, so
// the cache below still settles.
bool SameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}
}  // namespace

// Recomputes the matrix and base angle only when the direction or the transform's revision has
// changed. A direction of (0, 1) on an object turned by 30 degrees gives a base of 120 degrees,
// kept in radians.
void ParticleSystem::UpdatePlacement() {
    if (SameBits(placedDirection_.x, direction.x) && SameBits(placedDirection_.y, direction.y) &&
        placedAt_ == transform()->worldRevision())
        return;
    placedAt_ = transform()->worldRevision();
    placedDirection_ = direction;
    placement_ = transform()->localToWorldMatrix();
    float turn = transform()->eulerAngles().z * Mathf::Deg2Rad;
    base_ = std::atan2(direction.y, direction.x) + turn;
}

void ParticleSystem::Emit(int count) {
    if (count <= 0 || particleCount() >= maxParticles)
        return;
    UpdatePlacement();
    const Affine& placement = placement_;
    const float base = base_;
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
        // Braces evaluate left to right, so x, y and z draw their numbers in a fixed order and a
        // seed repeats the same positions. A box side of 4 gives offsets from -2 to 2.
        Vector3 local{Uniform(-0.5f, 0.5f) * boxSize.x, Uniform(-0.5f, 0.5f) * boxSize.y,
                      Uniform(-0.5f, 0.5f) * boxSize.z};
        float angle = base + Uniform(-spreadAngle, spreadAngle) * Mathf::Deg2Rad;
        Particle p;
        p.position = placement.Apply(local);
        p.velocity = Vector2{std::cos(angle), std::sin(angle)} * startSpeed;
        p.age = 0.0f;
        p.lifetime = startLifetime;
        p.size = startSize;
        // Born after the steps logged so far.
        p.moved = p.aged = stepsTaken();
        // While all lifetimes are equal the oldest particle dies first, and RetireOldest relies on
        // that. Once the flag is cleared it stays so until a particle is born into an empty
        // system.
        if (particleCount() == 0)
            sameLifetime_ = true;
        else if (!(p.lifetime == particles_[head_].lifetime))
            sameLifetime_ = false;
        particles_.push_back(p);
    }
}

void ParticleSystem::Age(Particle& p) const {
    const uint64_t now = stepsTaken();
    for (uint64_t k = p.aged; k < now; ++k) p.age += steps_[static_cast<size_t>(k - firstStep_)].dt;
    p.aged = now;
}

// Replays each missed step with the fall and time recorded for it, so a later change of gravity
// does not bend the past. Velocity changes before position: at speed 2, a fall of -1 over 0.1 s
// moves the particle by 0.1.
void ParticleSystem::Fly(Particle& p) const {
    const uint64_t now = stepsTaken();
    for (uint64_t k = p.moved; k < now; ++k) {
        const Step& s = steps_[static_cast<size_t>(k - firstStep_)];
        p.velocity += s.fall;
        p.position += Vector3(p.velocity * s.dt);
    }
    p.moved = now;
}

// Stops at the first survivor, leaving the younger particles' ages behind the log. The dead stay
// in the vector in front of head_ until Trim erases them.
void ParticleSystem::RetireOldest() {
    while (head_ < particles_.size()) {
        Particle& p = particles_[head_];
        Age(p);
        if (!(p.age >= p.lifetime))
            return;
        ++head_;
    }
}

// Used when deaths can come in any order: ages every particle and closes the gaps in place, which
// keeps the survivors oldest first.
void ParticleSystem::RetireAny() {
    size_t kept = head_;
    for (size_t i = head_; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        Age(p);
        if (p.age >= p.lifetime) continue;
        if (kept != i) particles_[kept] = p;
        ++kept;
    }
    particles_.resize(kept);
}

// Brings every live particle up to date, because the log they would need is emptied afterwards.
void ParticleSystem::CatchUp() const {
    for (size_t i = head_; i < particles_.size(); ++i) {
        Age(particles_[i]);
        Fly(particles_[i]);
    }
    firstStep_ = stepsTaken();
    steps_.clear();
}

void ParticleSystem::Trim() {
    if (head_ == particles_.size()) {
        particles_.clear();
        head_ = 0;
        firstStep_ = stepsTaken();
        steps_.clear();
        return;
    }
    // Erases the dead only when they are at least as many as the living, so no more particles are
    // shifted than removed: 64 dead of 128 qualifies, 64 of 200 does not.
    if (head_ >= 64 && head_ * 2 >= particles_.size()) {
        particles_.erase(particles_.begin(), particles_.begin() + static_cast<std::ptrdiff_t>(head_));
        head_ = 0;
    }
    // Flights are played oldest first and ages too, but for the oldest, which
    // is aged every frame: the least played step is the oldest's flight or the
    // next one's age.
    const Particle& first = particles_[head_];
    uint64_t played = std::min(first.moved, first.aged);
    if (head_ + 1 < particles_.size())
        played = std::min(played, particles_[head_ + 1].aged);
    // If the log starts at step 1000 and the least played step is 1300, 300 entries are no longer
    // needed. Fewer than 256 are left for later, which saves shifting the log every frame.
    const size_t drop = static_cast<size_t>(played - firstStep_);
    if (drop < 256)
        return;
    steps_.erase(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(drop));
    firstStep_ = played;
}

const ParticleSystem::Particle& ParticleSystem::Live(int i) const {
    if (i < 0 || i >= particleCount())
        throw std::out_of_range("ParticleSystem: no live particle " + std::to_string(i));
    // The index counts from the oldest live particle, whose position and age may lag until this
    // call.
    CatchUp();
    return particles_[head_ + static_cast<size_t>(i)];
}

void ParticleSystem::Clear() {
    particles_.clear();
    head_ = 0;
    firstStep_ = stepsTaken();
    steps_.clear();
}

void ParticleSystem::Update() {
    float dt = Time::deltaTime();
    if (particleCount() > 0) {
        // The step is logged before emission, so particles born this frame start moving with the
        // next one.
        steps_.push_back({gravity * dt, dt});
        // Oldest-first deaths rest on ages that never shrink.
        if (!(dt >= 0.0f))
            sameLifetime_ = false;
        if (sameLifetime_)
            RetireOldest();
        else
            RetireAny();
        Trim();
    }
    if (!emitting_ || rateOverTime <= 0.0f) return;
    // Carries fractions over: at 50 per second and 0.016 s the debt is 0.8 and nothing is born,
    // then 1.6 gives one particle and leaves 0.6. Births refused by maxParticles are not made up
    // later.
    emitDebt_ += rateOverTime * dt;
    int count = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(count);
    Emit(count);
}

void ParticleSystem::Submit(RenderQueue& queue) {
    if (particleCount() == 0 || particleShape.empty()) return;
    CatchUp();
    const Mesh& unit = *particleShape.mesh();
    auto mesh = std::make_shared<Mesh>();
    const size_t live = particles_.size() - head_;
    mesh->vertices.reserve(unit.vertices.size() * live);
    mesh->indices.reserve(unit.indices.size() * live);
    for (size_t i = head_; i < particles_.size(); ++i) {
        const Particle& p = particles_[i];
        // An age of 0.5 in a lifetime of 2 gives 0.25, and a lifetime of zero or less takes the
        // end colour.
        float life = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
        Color tint = Color::Lerp(startColor, endColor, life);
        int first = static_cast<int>(mesh->vertices.size());
        for (auto& v : unit.vertices) {
            Color c{v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * tint.a};
            mesh->AddVertex(Vector2{p.position.x, p.position.y} + v.position * p.size, c);
        }
        for (int index : unit.indices) mesh->indices.push_back(first + index);
    }
    Affine placement;
    // Particle positions already include the transform from their birth, so the placement adds
    // only depth. Applying the full matrix would move them twice.
    placement.t = {0.0f, 0.0f, transform()->position().z};
    queue.Submit(std::move(mesh), placement, Color::white(), sortingOrder, maskInteraction);
}

void ParticleSystem::Fields(FieldVisitor& f) {
    f.Field("rateOverTime", rateOverTime);
    f.Field("startLifetime", startLifetime);
    f.Field("startSpeed", startSpeed);
    f.Field("startSize", startSize);
    f.Field("startColor", startColor);
    f.Field("endColor", endColor);
    f.Field("boxSize", boxSize);
    f.Field("direction", direction);
    f.Field("spreadAngle", spreadAngle);
    f.Field("gravity", gravity);
    f.Field("maxParticles", maxParticles);
    f.Field("playOnAwake", playOnAwake);
    f.Field("randomSeed", randomSeed);
    f.Field("particleShape", particleShape);
    Renderable::Fields(f);
}

}  // namespace platform
