/*
 * Simulates particles on the CPU: Update starts a pending automatic play, then Step ages and moves
 * live particles, removes expired ones and emits new ones for the elapsed time. EmitOver turns
 * that time into a count from rate and bursts, and Spawn creates the particles within
 * maxParticles. Particles keep ageing after playback stops; a pause or a time step of zero freezes
 * them. Playback calls reach child systems through ForEachSystem.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kMinDuration = 0.05f;

// Every active ParticleSystem below `parent`, depth first; no allocation.
template <typename System, typename F>
void VisitChildSystems(const Transform& parent, F& f) {
    for (Transform* child : parent.children()) {
        GameObject& go = child->gameObject();
        if (!go.activeInHierarchy()) continue;
        if (auto* system = go.GetComponent<ParticleSystem>()) f(static_cast<System&>(*system));
        VisitChildSystems<System>(*child, f);
    }
}

}  // namespace

template <typename F>
void ParticleSystem::ForEachSystem(bool withChildren, F&& f) {
    f(*this);
    if (withChildren) VisitChildSystems<ParticleSystem>(transform(), f);
}

template <typename F>
void ParticleSystem::ForEachSystem(bool withChildren, F&& f) const {
    f(*this);
    if (withChildren) VisitChildSystems<const ParticleSystem>(transform(), f);
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) {
        s.autoPlayPending_ = false;
        // Resuming a playing system keeps its cycle time; one paused after Stop, with particles
        // still alive, falls through and restarts.
        if (s.paused_) {
            s.paused_ = false;
            if (s.playing_) return;
        }
        if (!s.playing_) s.Restart();
    });
}

// Starts a new cycle without clearing particles left from the last one. Reseeding here is what
// makes a fixed randomSeed repeat.
void ParticleSystem::Restart() {
    time_ = 0.0f;
    emitDebt_ = 0.0f;
    random_.InitState(useAutoRandomSeed ? Random::Global().NextUInt() : randomSeed);
    particles_.reserve(static_cast<size_t>(std::max(main.maxParticles, 0)));
    playing_ = true;
    emitting_ = true;
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForEachSystem(withChildren, [behavior](ParticleSystem& s) {
        // Cancels the automatic start too, or a Stop made before the first Update would be undone
        // by it.
        s.autoPlayPending_ = false;
        s.playing_ = false;
        s.emitting_ = false;
        s.paused_ = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) s.particles_.clear();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) {
        s.autoPlayPending_ = false;
        if (s.playing_ || !s.particles_.empty()) s.paused_ = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

void ParticleSystem::ReserveParticles() {
    particles_.reserve(static_cast<size_t>(std::max(main.maxParticles, 0)));
}

void ParticleSystem::Emit(int count) {
    Spawn(count);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    bool alive = false;
    ForEachSystem(withChildren, [&alive](const ParticleSystem& s) {
        alive = alive || s.playing_ || !s.particles_.empty();
    });
    return alive;
}

void ParticleSystem::OnEnable() {
    JoinRenderWorld(&RenderWorld::particleSystems, *this, slot_, Engine::Current());
    // Left to Update, so that main.playOnAwake is read after any setup done since enabling.
    autoPlayPending_ = true;
}

void ParticleSystem::OnDisable() {
    LeaveRenderWorld(&RenderWorld::particleSystems, slot_);
    particles_.clear();
    playing_ = emitting_ = paused_ = autoPlayPending_ = false;
}

void ParticleSystem::Update() {
    if (autoPlayPending_) {
        autoPlayPending_ = false;
        if (main.playOnAwake) Play(false);
    }
    Step(main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::Step(float dt) {
    if (paused_ || dt <= 0.0f) return;

    Vector3 gravity{0.0f};
    if (main.gravityModifier != 0.0f) {
        gravity = Vector3(0.0f, -kGravity * main.gravityModifier, 0.0f);
        // Local particles store local velocities, so world-down gravity is turned into the
        // system's axes.
        if (main.simulationSpace == ParticleSimulationSpace::Local)
            gravity = transform().InverseTransformDirection(gravity);
    }
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // Fills the gap with the last particle in constant time; i stays put so the moved one
            // is aged too. Particle order is not kept.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        const float t = p.age / p.lifetime;
        p.color = colorOverLifetime.enabled
                      ? p.startColor * Color::LerpUnclamped(colorOverLifetime.start, colorOverLifetime.end, t)
                      : p.startColor;
        p.size = sizeOverLifetime.enabled
                     ? p.startSize * Mathf::LerpUnclamped(sizeOverLifetime.start, sizeOverLifetime.end, t)
                     : p.startSize;
        ++i;
    }

    if (playing_ && emitting_) {
        // The minimum keeps a looping cycle longer than zero; with zero, the loop below would
        // never use up the remaining time.
        const float duration = std::max(main.duration, kMinDuration);
        float remaining = dt;
        // Splits the frame at cycle ends: with duration 1, time_ 0.9 and dt 0.3, a looping system
        // emits for 0.1, wraps to 0, then emits for 0.2.
        while (remaining > 0.0f) {
            const float left = duration - time_;
            const float step = std::min(remaining, left);
            EmitOver(time_, time_ + step, step);
            time_ += step;
            remaining -= step;
            if (step >= left - 1e-6f) {  // the cycle is over
                if (!main.loop) {
                    time_ = duration;
                    emitting_ = false;
                    break;
                }
                time_ = 0.0f;
            }
        }
    }
    // A one-shot has played once its last particle is gone.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::EmitOver(float from, float to, float seconds) {
    if (!emission.enabled) return;
    // Carries the fraction over: at rate 10 and steps of 0.016 s, each adds 0.16, so the seventh
    // reaches 1.12, emits one and keeps 0.12.
    emitDebt_ += std::max(emission.rateOverTime, 0.0f) * seconds;
    int count = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(count);
    // The interval is half open, so a burst on the border between two steps fires once.
    for (const Burst& b : emission.bursts)
        if (b.time >= from && b.time < to) count += std::max(b.count, 0);
    Spawn(count);
}

void ParticleSystem::Spawn(int count) {
    // Particles over the cap are dropped, not postponed: EmitOver has already taken them off its
    // debt.
    count = std::min(count, main.maxParticles - particleCount());
    if (count <= 0) return;
    const bool world = main.simulationSpace == ParticleSimulationSpace::World;
    // Sideways slope at the cone's rim: 45 degrees gives 1, so a rim particle can head along (1,
    // 0, 1) normalised. The clamp stays clear of 90, where the tangent blows up.
    const float tilt = std::tan(Mathf::Clamp(shape.angle, 0.0f, 89.0f) * Mathf::Deg2Rad);
    for (int n = 0; n < count; ++n) {
        Vector3 position{0.0f};
        Vector3 direction = Vec3::forward;
        if (shape.enabled) {
            if (shape.shape == ParticleShape::Cone) {
                const Vector2 c = random_.InsideUnitCircle();
                position = Vector3(c.x * shape.radius, c.y * shape.radius, 0.0f);
                direction = glm::normalize(Vector3(c.x * tilt, c.y * tilt, 1.0f));
            } else {
                direction = random_.OnUnitSphere();
                position = direction * (shape.radius * random_.Value());
            }
        }
        if (world) {
            position = transform().TransformPoint(position);
            direction = transform().TransformDirection(direction);
        }
        // Shape, lifetime, speed and size are drawn in this order; changing it changes what a seed
        // replays.
        Particle p;
        p.position = position;
        // A lifetime of zero would never be seen; it still lives one step.
        p.lifetime = std::max(main.startLifetime.Draw(random_), 1e-4f);
        p.velocity = direction * main.startSpeed.Draw(random_);
        p.startSize = p.size = main.startSize.Draw(random_);
        // Step spawns after its ageing pass, so a newborn keeps these values until the next step
        // blends them.
        if (sizeOverLifetime.enabled) p.size = p.startSize * sizeOverLifetime.start;
        p.startColor = p.color = main.startColor;
        if (colorOverLifetime.enabled) p.color = p.startColor * colorOverLifetime.start;
        particles_.push_back(p);
    }
}

}  // namespace engine
