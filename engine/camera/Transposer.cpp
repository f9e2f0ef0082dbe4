#include "engine/camera/Transposer.h"

#include "engine/camera/Damping.h"
#include "engine/object/Transform.h"

namespace engine {

Quaternion Transposer::BindingRotation(const Transform& follow) const {
    if (bindingMode == BindingMode::WorldSpace) return Quat::identity;
    Vector3 heading = Vec3::ProjectOnPlane(follow.forward(), Vec3::up);
    // A target looking straight up or down has no heading; keep world axes rather than spin.
    if (Vec3::SqrMagnitude(heading) < 1e-8f) return Quat::identity;
    return Quat::LookRotation(heading, Vec3::up);
}

Vector3 Transposer::Solve(const Transform& follow, const Vector3& previous, bool previousValid,
                          float deltaTime) const {
    Quaternion binding = BindingRotation(follow);
    Vector3 desired = follow.position() + binding * FollowOffset;
    if (!previousValid) return desired;
    // Damp in the binding frame so "behind" and "above" keep their meaning as the target turns.
    Vector3 gap = Quat::Inverse(binding) * (desired - previous);
    Vector3 step{Damp(gap.x, XDamping, deltaTime), Damp(gap.y, YDamping, deltaTime),
                 Damp(gap.z, ZDamping, deltaTime)};
    return previous + binding * step;
}

}  // namespace engine
