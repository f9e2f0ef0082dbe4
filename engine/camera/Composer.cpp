#include "engine/camera/Composer.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Damping.h"
#include "engine/object/Transform.h"

namespace engine {
namespace {

constexpr float kMaxPitch = 89.0f;

// Yaw (about world up, positive to the right) and pitch (positive down) of a direction, degrees.
struct Heading {
    float yaw;
    float pitch;
};

Heading HeadingOf(const Vector3& direction) {
    float flat = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    return {std::atan2(direction.x, direction.z) * Mathf::Rad2Deg,
            -std::atan2(direction.y, flat) * Mathf::Rad2Deg};
}

// The angle off the view axis of a screen fraction `f` (0.5 = centre) along an
// axis whose half-view tangent is `halfTan`.
float ScreenAngle(float f, float halfTan) {
    return std::atan((f - 0.5f) * 2.0f * halfTan) * Mathf::Rad2Deg;
}

// How far to turn along one axis this frame. `offset` is the target's angle off
// the view axis; the zones are centred on the screen point `centre`.
float Turn(float offset, float centre, float deadSize, float softSize, float halfTan, float damping,
           float deltaTime) {
    deadSize = std::clamp(deadSize, 0.0f, 2.0f);
    softSize = std::clamp(std::max(softSize, deadSize), 0.0f, 2.0f);
    float deadLo = ScreenAngle(centre - deadSize * 0.5f, halfTan);
    float deadHi = ScreenAngle(centre + deadSize * 0.5f, halfTan);
    float softLo = ScreenAngle(centre - softSize * 0.5f, halfTan);
    float softHi = ScreenAngle(centre + softSize * 0.5f, halfTan);
    float outsideDead = offset - std::clamp(offset, deadLo, deadHi);
    float outsideSoft = offset - std::clamp(offset, softLo, softHi);
    // Past the soft zone the camera catches up at once; the rest of the way it damps.
    return outsideSoft + Damp(outsideDead - outsideSoft, damping, deltaTime);
}

}  // namespace

Vector3 Composer::AimPoint(const Transform& lookAt) const {
    return lookAt.position() + lookAt.rotation() * TrackedObjectOffset;
}

Quaternion Composer::Solve(const Vector3& aimPoint, const Vector3& position, const Quaternion& previous,
                           bool previousValid, float fieldOfView, float aspect, float deltaTime) const {
    Vector3 toTarget = aimPoint - position;
    if (Vec3::SqrMagnitude(toTarget) < 1e-10f) return previous;  // on top of the target: nothing to aim at
    float halfTanY = std::tan(Mathf::Clamp(fieldOfView, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad);
    float halfTanX = halfTanY * (aspect > 0.0f ? aspect : 1.0f);

    Heading target = HeadingOf(toTarget);
    Heading camera = previousValid ? HeadingOf(previous * Vec3::forward) : target;
    // The target's angles off the view axis: right and up are positive.
    float offsetX = Mathf::DeltaAngle(camera.yaw, target.yaw);
    float offsetY = camera.pitch - target.pitch;

    float turnX, turnY;
    if (previousValid) {
        turnX = Turn(offsetX, ScreenX, DeadZoneWidth, SoftZoneWidth, halfTanX, HorizontalDamping, deltaTime);
        turnY = Turn(offsetY, ScreenY, DeadZoneHeight, SoftZoneHeight, halfTanY, VerticalDamping, deltaTime);
    } else {
        turnX = offsetX - ScreenAngle(ScreenX, halfTanX);
        turnY = offsetY - ScreenAngle(ScreenY, halfTanY);
    }
    float pitch = Mathf::Clamp(camera.pitch - turnY, -kMaxPitch, kMaxPitch);
    return Quat::Euler(pitch, camera.yaw + turnX, 0.0f);
}

}  // namespace engine
