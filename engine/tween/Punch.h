#pragma once
// Punches: a value kicked toward a punch vector that oscillates around its start
// with decaying amplitude and comes to rest exactly on the start. `vibrato` is the
// number of full oscillations over the duration (at least 1); `elasticity` in
// [0, 1] scales the swings to the opposite side of the punch (0: never crosses
// the start, 1: swings as far back as forward). The value never drifts, so
// punching an object that is already punching just restarts the wobble.

#include <functional>

#include "engine/math/Math.h"
#include "engine/tween/TweenValue.h"

namespace engine {

// The multiple of the punch vector at progress t in [0, 1]; 0 at both ends.
float PunchWave(float t, int vibrato, float elasticity);

// Punches a Vector3 by adding the offset (positions, scales).
class PunchValue final : public TweenValue {
public:
    PunchValue(std::function<Vector3()> getter, std::function<void(Vector3)> setter, const Vector3& punch,
               int vibrato, float elasticity);
    void Begin(bool relative) override;
    void Apply(float t, int cycle) override;

private:
    std::function<Vector3()> getter_;
    std::function<void(Vector3)> setter_;
    Vector3 punch_;
    int vibrato_;
    float elasticity_;
    Vector3 start_{0.0f};
};

// Punches a rotation by Euler angles (degrees) applied in the start's own frame.
class RotationPunchValue final : public TweenValue {
public:
    RotationPunchValue(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                       const Vector3& punchDegrees, int vibrato, float elasticity);
    void Begin(bool relative) override;
    void Apply(float t, int cycle) override;

private:
    std::function<Quaternion()> getter_;
    std::function<void(Quaternion)> setter_;
    Vector3 punch_;
    int vibrato_;
    float elasticity_;
    Quaternion start_ = Quat::identity;
};

}  // namespace engine
