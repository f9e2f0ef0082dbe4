#pragma once
// A hinge: the bodies share the anchor and turn relative to each other only about the axis, within
// [limits.min, limits.max] degrees when useLimits is set (0 = the pose the joint started with).

#include "engine/physics/Joint.h"

namespace engine {

struct JointLimits {
    float min = 0.0f;  // degrees
    float max = 0.0f;
};

class HingeJoint final : public Joint {
public:
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool value);
    const JointLimits& limits() const { return limits_; }
    // min above max is logged and the two are swapped.
    void SetLimits(const JointLimits& limits);

private:
    bool useLimits_ = false;
    JointLimits limits_;
};

}  // namespace engine
