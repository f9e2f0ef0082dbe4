/*
 * Stores the swing axis and the angle limits in degrees, with each setter ending in Changed so
 * that the constraint is rebuilt from the new values.
 */
#include "engine/physics/CharacterJoint.h"

#include <algorithm>

namespace engine {

void CharacterJoint::SetSwingAxis(const Vector3& axis) {
    swingAxis_ = axis;
    Changed();
}

void CharacterJoint::SetTwistLimits(float low, float high) {
    // Each end is clamped separately: (-200, 70) is stored as -180 and 70.
    lowTwistLimit_ = std::clamp(low, -180.0f, 180.0f);
    highTwistLimit_ = std::clamp(high, -180.0f, 180.0f);
    Changed();
}

void CharacterJoint::SetSwingLimits(float swing1, float swing2) {
    swing1Limit_ = std::clamp(swing1, 0.0f, 180.0f);
    swing2Limit_ = std::clamp(swing2, 0.0f, 180.0f);
    Changed();
}

}  // namespace engine
