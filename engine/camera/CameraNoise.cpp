#include "engine/camera/CameraNoise.h"

#include <cmath>

#include "engine/core/Random.h"

namespace engine {
namespace {

// Frequencies far from simple ratios, so the sum never settles into a visible loop;
// the weights add up to 1, which bounds each channel by its amplitude.
constexpr float kOctaveFrequency[] = {1.0f, 2.37f, 5.11f};
constexpr float kOctaveWeight[] = {0.6f, 0.3f, 0.1f};

}  // namespace

void CameraNoise::Advance(float deltaTime) {
    if (deltaTime <= 0.0f) return;
    time_ += deltaTime * FrequencyGain;
    // Keep the clock small so sines stay precise over a long session; every
    // octave repeats after 100 periods of the slowest one.
    if (profile.frequency > 0.0f) {
        float period = 100.0f / profile.frequency;
        if (time_ > period) time_ = std::fmod(time_, period);
    }
}

void CameraNoise::UpdatePhases() {
    if (phasesReady_ && phasesSeed_ == Seed) return;
    Random random(Seed);
    for (float& p : phases_) p = random.Range(0.0f, 2.0f * Mathf::PI);
    phasesSeed_ = Seed;
    phasesReady_ = true;
}

float CameraNoise::Channel(int channel) const {
    float sum = 0.0f;
    for (int o = 0; o < kOctaves; ++o) {
        float angle = 2.0f * Mathf::PI * profile.frequency * kOctaveFrequency[o] * time_;
        sum += kOctaveWeight[o] * std::sin(angle + phases_[channel * kOctaves + o]);
    }
    return sum;
}

Vector3 CameraNoise::PositionOffset() {
    UpdatePhases();
    return Vector3{Channel(0), Channel(1), Channel(2)} * profile.positionAmplitude * AmplitudeGain;
}

Vector3 CameraNoise::RotationOffset() {
    UpdatePhases();
    return Vector3{Channel(3), Channel(4), Channel(5)} * profile.rotationAmplitude * AmplitudeGain;
}

void CameraNoise::Apply(Vector3& position, Quaternion& rotation) {
    if (AmplitudeGain == 0.0f) return;
    Vector3 shift = PositionOffset();
    Vector3 turn = RotationOffset();
    position += rotation * shift;
    rotation = glm::normalize(rotation * Quat::Euler(turn));
}

}  // namespace engine
