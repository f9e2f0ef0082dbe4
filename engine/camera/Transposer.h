#pragma once
// Body stage of a virtual camera: keeps the camera at a fixed offset from the
// object it follows, with optional per-axis damping (seconds to close the gap).

#include "engine/math/Math.h"

namespace engine {

class Transform;

class Transposer {
public:
    enum class BindingMode {
        // The offset turns with the target's heading (its yaw about world up).
        LockToTargetWithWorldUp,
        // The offset is in world axes, whatever the target's rotation.
        WorldSpace,
    };

    Vector3 FollowOffset{0.0f, 0.0f, -10.0f};
    BindingMode bindingMode = BindingMode::LockToTargetWithWorldUp;
    // Seconds to close a gap along each axis of the binding frame; 0 is rigid.
    float XDamping = 1.0f;
    float YDamping = 1.0f;
    float ZDamping = 1.0f;

    // Where the camera should be this frame, starting from `previous` (the last
    // frame's position) unless there is none, in which case it snaps.
    Vector3 Solve(const Transform& follow, const Vector3& previous, bool previousValid,
                  float deltaTime) const;

    // The rotation the offset is expressed in for this target.
    Quaternion BindingRotation(const Transform& follow) const;
};

}  // namespace engine
