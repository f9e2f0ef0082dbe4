#pragma once
// The pose a camera is given by the camera system: world position, world
// rotation and vertical field of view in degrees. Virtual cameras compute one
// per frame; the brain mixes them and writes the result to the real Camera.

#include "engine/math/Math.h"

namespace engine {

struct CameraState {
    Vector3 position{0.0f};
    Quaternion rotation = Quat::identity;
    float fieldOfView = 60.0f;
};

// Mix of two poses, weight 0 = a, 1 = b (clamped): positions and fields of view
// linearly, rotations along the shortest arc.
CameraState Lerp(const CameraState& a, const CameraState& b, float weight);

}  // namespace engine
