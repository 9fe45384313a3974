#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace platform {

CF_REGISTER_COMPONENT(ParticleSystem);

float ParticleSystem::Uniform(float lo, float hi) {
    if (hi <= lo) return lo;
    return std::uniform_real_distribution<float>(lo, hi)(rng_);
}

void ParticleSystem::Awake() {
    rng_.seed(static_cast<uint32_t>(randomSeed));
    emitting_ = playOnAwake;
}

void ParticleSystem::Emit(int count) {
    if (count <= 0 || static_cast<int>(particles_.size()) >= maxParticles)
        return;
    Affine placement = transform()->localToWorldMatrix();
    float turn = transform()->eulerAngles().z * Mathf::Deg2Rad;
    float base = std::atan2(direction.y, direction.x) + turn;
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Vector3 local{Uniform(-0.5f, 0.5f) * boxSize.x, Uniform(-0.5f, 0.5f) * boxSize.y,
                      Uniform(-0.5f, 0.5f) * boxSize.z};
        float angle = base + Uniform(-spreadAngle, spreadAngle) * Mathf::Deg2Rad;
        Particle p;
        p.position = placement.Apply(local);
        p.velocity = Vector2{std::cos(angle), std::sin(angle)} * startSpeed;
        p.age = 0.0f;
        p.lifetime = startLifetime;
        p.size = startSize;
        p.moved = stepsTaken();  // born after this frame's flight
        particles_.push_back(p);
    }
}

namespace {
// One step of a particle's flight: the arithmetic every frame applies.
void Fly(Vector3& position, Vector2& velocity, Vector2 fall, float dt) {
    velocity += fall;
    position += Vector3(velocity * dt);
}
}  // namespace

void ParticleSystem::CatchUp() const {
    const uint64_t now = stepsTaken();
    for (Particle& p : particles_) {
        for (uint64_t k = p.moved; k < now; ++k) {
            const Step& s = steps_[static_cast<size_t>(k - firstStep_)];
            Fly(p.position, p.velocity, s.fall, s.dt);
        }
        p.moved = now;
    }
    steps_.clear();
    firstStep_ = now;
}

void ParticleSystem::Clear() {
    particles_.clear();
    firstStep_ = stepsTaken();
    steps_.clear();
}

void ParticleSystem::Update() {
    float dt = Time::deltaTime();
    // Ages now, in one pass keeping each particle, in order, while it lives;
    // the flight goes to the log.
    size_t kept = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        if (kept != i) particles_[kept] = p;
        ++kept;
    }
    particles_.resize(kept);
    if (particles_.empty()) {
        // Nobody left to fly this step or any logged one.
        firstStep_ = stepsTaken() + 1;
        steps_.clear();
    } else {
        steps_.push_back({gravity * dt, dt});
        DropPlayedSteps();
    }
    if (!emitting_ || rateOverTime <= 0.0f) return;
    emitDebt_ += rateOverTime * dt;
    int count = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(count);
    Emit(count);
}

void ParticleSystem::DropPlayedSteps() {
    // Particles are oldest first and the oldest has played the fewest steps:
    // steps before it are played onto everyone.
    const uint64_t played = particles_.front().moved;
    const size_t drop = static_cast<size_t>(played - firstStep_);
    if (drop < 256)
        return;
    steps_.erase(steps_.begin(), steps_.begin() + static_cast<std::ptrdiff_t>(drop));
    firstStep_ = played;
}

void ParticleSystem::Submit(RenderQueue& queue) {
    if (particles_.empty() || particleShape.empty()) return;
    CatchUp();
    const Mesh& unit = *particleShape.mesh();
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices.reserve(unit.vertices.size() * particles_.size());
    mesh->indices.reserve(unit.indices.size() * particles_.size());
    for (const Particle& p : particles_) {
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
