#pragma once
// A particle effect simulated on the CPU: it emits particles over its duration
// (at a rate and in bursts), moves and ages them every frame on scaled time
// (or unscaled, if asked), and lets the backend draw them as camera-facing
// billboards. Child systems (ParticleSystem components anywhere below this
// object, active ones) follow Play, Stop, Pause and Clear unless told not to.
//
// States: Play starts (or resumes after Pause) emitting. A looping system emits
// until stopped; a one-shot stops emitting after `duration` and stays playing
// until its last particle has died. Stop ends playing and emitting at once but
// lets the alive particles live out their lifetime (unless asked to clear).
// Toggling emission.enabled only holds back new particles; playback goes on.
// With main.playOnAwake the system plays on the first frame after it becomes
// active and enabled (again after every reactivation, as pooled effects need);
// deactivating it stops it and clears its particles.
//
// Randomness comes from the system's own generator, seeded on every restart
// from randomSeed, or from the engine's random source with useAutoRandomSeed,
// so a given engine seed replays the same particles.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Random.h"
#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/render/Color.h"
#include "engine/render/RenderWorld.h"

namespace engine {

class Material;
class Transform;

// A value drawn between min and max (inclusive) for each new particle; one
// number for a constant.
struct MinMax {
    float min = 0.0f;
    float max = 0.0f;
    constexpr MinMax(float value = 0.0f) : min(value), max(value) {}
    constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
    float Draw(Random& random) const { return min == max ? min : random.Range(min, max); }
};

struct Particle {
    Vector3 position{0.0f};  // in the system's simulation space
    Vector3 velocity{0.0f};  // units per second, same space
    float age = 0.0f;        // seconds since emission
    float lifetime = 1.0f;   // seconds it lives in all
    float startSize = 1.0f;
    float size = 1.0f;  // world units across
    Color startColor = Color::white;
    Color color = Color::white;
};

enum class ParticleSimulationSpace {
    Local,  // particles move with the system's transform
    World,  // emitted particles stay where they were emitted
};
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };
enum class ParticleShape {
    Cone,    // from a disc of `radius` on the local XY plane, along +Z spreading up to `angle`
    Sphere,  // from inside a ball of `radius`, outwards
};

class ParticleSystem final : public Component {
public:
    struct MainModule {
        float duration = 5.0f;  // seconds of one emission cycle (at least 0.05)
        bool loop = true;
        MinMax startLifetime = 5.0f;
        MinMax startSpeed = 5.0f;
        MinMax startSize = 1.0f;
        Color startColor = Color::white;
        float gravityModifier = 0.0f;  // multiple of 9.81 units/s² downwards (world -Y)
        int maxParticles = 1000;
        bool playOnAwake = true;
        bool useUnscaledTime = false;
        ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    };
    struct Burst {
        float time = 0.0f;  // seconds into the cycle
        int count = 10;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;  // particles per second
        std::vector<Burst> bursts;
    };
    struct ShapeModule {
        bool enabled = true;  // when off, particles start at the origin heading +Z
        ParticleShape shape = ParticleShape::Cone;
        float angle = 25.0f;  // degrees, cone
        float radius = 1.0f;
    };
    // Multiplies the start colour / size from `start` at birth to `end` at death.
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Color start = Color::white;
        Color end{1.0f, 1.0f, 1.0f, 0.0f};
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        float start = 1.0f;
        float end = 0.0f;
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    bool useAutoRandomSeed = true;
    uint32_t randomSeed = 0;
    std::shared_ptr<Material> material;  // null: the backend's default particle material

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits `count` particles at once, playing or not (up to maxParticles).
    void Emit(int count);
    // Makes room for main.maxParticles now, so the first play allocates nothing; a template calls
    // it once the system is configured (otherwise the first play makes the room).
    void ReserveParticles();

    bool isPlaying() const { return playing_ && !paused_; }
    bool isEmitting() const { return playing_ && emitting_ && !paused_; }
    bool isPaused() const { return paused_; }
    // Has live particles or may still emit some.
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current emission cycle.
    float time() const { return time_; }
    std::span<const Particle> particles() const { return particles_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    template <typename F>
    void ForEachSystem(bool withChildren, F&& f);
    template <typename F>
    void ForEachSystem(bool withChildren, F&& f) const;
    void Restart();
    void Step(float deltaTime);
    void EmitOver(float from, float to, float seconds);
    void Spawn(int count);

    std::vector<Particle> particles_;
    Random random_;
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;  // fraction of a particle owed by the rate
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    bool autoPlayPending_ = false;
    RenderSlot slot_;
};

}  // namespace engine
