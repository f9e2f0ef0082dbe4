/*
 * Blends two camera poses field by field, clamping the weight first because the helpers below
 * extrapolate beyond 0..1.
 */
#include "engine/camera/CameraState.h"

namespace engine {

CameraState Lerp(const CameraState& a, const CameraState& b, float weight) {
    float t = Mathf::Clamp01(weight);
    return {Vec3::LerpUnclamped(a.position, b.position, t), Quat::Slerp(a.rotation, b.rotation, t),
            Mathf::LerpUnclamped(a.fieldOfView, b.fieldOfView, t)};
}

}  // namespace engine
