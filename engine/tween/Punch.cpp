/*
 * Adds a fading sine wave to a value. Begin reads the start once, and Apply scales the punch by
 * PunchWave and writes start plus offset through the setter. The relative flag and the cycle are
 * ignored.
 */
#include "engine/tween/Punch.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

// With vibrato 1 and elasticity 0.5, t = 0.25 gives 1 * 0.75 = 0.75 and t = 0.75 gives -1 * 0.5 *
// 0.25 = -0.125.
float PunchWave(float t, int vibrato, float elasticity) {
    if (!(t > 0.0f) || t >= 1.0f) return 0.0f;
    float wave = std::sin(2.0f * Mathf::PI * static_cast<float>(std::max(vibrato, 1)) * t);
    if (wave < 0.0f) wave *= Mathf::Clamp01(elasticity);
    return wave * (1.0f - t);
}

PunchValue::PunchValue(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                       const Vector3& punch, int vibrato, float elasticity)
    : getter_(std::move(getter)),
      setter_(std::move(setter)),
      punch_(punch),
      vibrato_(vibrato),
      elasticity_(elasticity) {}

void PunchValue::Begin(bool) {
    start_ = getter_();
}

void PunchValue::Apply(float t, int) {
    float w = PunchWave(t, vibrato_, elasticity_);
    setter_(w == 0.0f ? start_ : start_ + punch_ * w);
}

RotationPunchValue::RotationPunchValue(std::function<Quaternion()> getter,
                                       std::function<void(Quaternion)> setter, const Vector3& punchDegrees,
                                       int vibrato, float elasticity)
    : getter_(std::move(getter)),
      setter_(std::move(setter)),
      punch_(punchDegrees),
      vibrato_(vibrato),
      elasticity_(elasticity) {}

void RotationPunchValue::Begin(bool) {
    start_ = getter_();
}

void RotationPunchValue::Apply(float t, int) {
    float w = PunchWave(t, vibrato_, elasticity_);
    // Skipping the product at w = 0 writes back the very quaternion that was read, without
    // rounding.
    setter_(w == 0.0f ? start_ : start_ * Quat::Euler(punch_ * w));
}

}  // namespace engine
