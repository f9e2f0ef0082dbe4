#pragma once
// Aim stage of a virtual camera: turns the camera (yaw and pitch about world
// up, no roll) to keep the object it looks at on a chosen screen point.
// Screen fractions are of the whole screen, x from the left, y from the bottom:
// while the target is inside the dead zone the camera does not turn; inside the
// soft zone it turns with damping; it is never let past the soft zone's edge.

#include "engine/math/Math.h"

namespace engine {

class Transform;

class Composer {
public:
    // Offset of the aimed point from the look-at target, in the target's local axes.
    Vector3 TrackedObjectOffset{0.0f};
    // Seconds to predict the target's motion ahead. Only 0 is supported; other
    // values are warned about once and treated as 0.
    float LookaheadTime = 0.0f;
    // Seconds to close the aim gap, horizontally and vertically; 0 is rigid.
    float HorizontalDamping = 0.5f;
    float VerticalDamping = 0.5f;
    // Where the target should sit on screen, [0, 1] each.
    float ScreenX = 0.5f;
    float ScreenY = 0.5f;
    // Sizes as fractions of the screen, [0, 2]; a soft zone smaller than the
    // dead zone is taken as equal to it.
    float DeadZoneWidth = 0.0f;
    float DeadZoneHeight = 0.0f;
    float SoftZoneWidth = 0.8f;
    float SoftZoneHeight = 0.8f;

    Vector3 AimPoint(const Transform& lookAt) const;

    // The rotation for a camera at `position` aiming at `aimPoint`, starting from
    // `previous` unless there is none, in which case the target is put exactly on
    // its screen point. fieldOfView is vertical, in degrees; aspect is width / height.
    Quaternion Solve(const Vector3& aimPoint, const Vector3& position, const Quaternion& previous,
                     bool previousValid, float fieldOfView, float aspect, float deltaTime) const;
};

}  // namespace engine
