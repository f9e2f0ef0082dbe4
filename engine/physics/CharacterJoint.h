#pragma once
// A ball-and-socket joint for ragdoll limbs: the bodies share the anchor; the twist about `axis` and the
// swing of that axis (about swingAxis and the axis perpendicular to both) stay within the limits, in
// degrees from the pose the joint started with. The twist range is made symmetric: ±max(|low|, |high|).

#include "engine/physics/Joint.h"

namespace engine {

class CharacterJoint final : public Joint {
public:
    // In this object's local space; made perpendicular to axis when the joint is built.
    const Vector3& swingAxis() const { return swingAxis_; }
    void SetSwingAxis(const Vector3& axis);
    float lowTwistLimit() const { return lowTwistLimit_; }
    float highTwistLimit() const { return highTwistLimit_; }
    float swing1Limit() const { return swing1Limit_; }
    float swing2Limit() const { return swing2Limit_; }
    void SetTwistLimits(float low, float high);
    // Limits are clamped to [0, 180].
    void SetSwingLimits(float swing1, float swing2);

private:
    Vector3 swingAxis_{0.0f, 1.0f, 0.0f};
    float lowTwistLimit_ = -20.0f;
    float highTwistLimit_ = 70.0f;
    float swing1Limit_ = 40.0f;
    float swing2Limit_ = 40.0f;
};

}  // namespace engine
