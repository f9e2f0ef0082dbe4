#pragma once
// Noise stage of a virtual camera: a deterministic shake laid on top of the
// computed pose. Each of the six channels (position x/y/z in the camera's own
// axes, rotation pitch/yaw/roll) is a sum of three sines with seeded phases, so
// a channel never strays past its amplitude times AmplitudeGain. Game code
// drives the gains (a hit sets them, a later call puts them back to 0).

#include <array>
#include <cstdint>

#include "engine/math/Math.h"

namespace engine {

struct NoiseProfile {
    Vector3 positionAmplitude{0.05f, 0.05f, 0.0f};  // world units, camera axes
    Vector3 rotationAmplitude{1.0f, 1.0f, 0.5f};    // degrees: pitch, yaw, roll
    float frequency = 2.0f;                         // Hz of the slowest sine
};

class CameraNoise {
public:
    explicit CameraNoise(uint32_t seed = 0) : Seed(seed) {}

    NoiseProfile profile;
    // Scales the profile's amplitudes; 0 is no shake at all.
    float AmplitudeGain = 1.0f;
    // Scales how fast the shake runs; 0 freezes it where it is.
    float FrequencyGain = 1.0f;
    // Chooses the phases; the same seed replays the same shake.
    uint32_t Seed;

    // Moves the shake on by deltaTime seconds (times FrequencyGain).
    void Advance(float deltaTime);
    // Lays the current shake onto a pose: the offsets are in the pose's own axes.
    void Apply(Vector3& position, Quaternion& rotation);
    // Back to the start of the shake.
    void Reset() { time_ = 0.0f; }

    // Current offsets, before the pose is touched: position, then Euler degrees.
    Vector3 PositionOffset();
    Vector3 RotationOffset();

private:
    static constexpr int kChannels = 6;
    static constexpr int kOctaves = 3;
    void UpdatePhases();
    float Channel(int channel) const;

    float time_ = 0.0f;
    std::array<float, kChannels * kOctaves> phases_{};
    uint32_t phasesSeed_ = 0;
    bool phasesReady_ = false;
};

}  // namespace engine
