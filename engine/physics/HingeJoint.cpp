/*
 * Stores the hinge's limit switch and range, putting the range in ascending order before asking
 * for the constraint to be rebuilt.
 */
#include "engine/physics/HingeJoint.h"

#include <utility>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"

namespace engine {

void HingeJoint::SetUseLimits(bool value) {
    useLimits_ = value;
    Changed();
}

void HingeJoint::SetLimits(const JointLimits& limits) {
    limits_ = limits;
    if (limits_.min > limits_.max) {
        Log::Warning("HingeJoint on '{}': limit min {} is above max {}; swapping them.", gameObject().name(),
                     limits.min, limits.max);
        // Min 30 and max -10 are stored as -10 to 30.
        std::swap(limits_.min, limits_.max);
    }
    Changed();
}

}  // namespace engine
