#include "game/level/obstacles/AutoRotate.h"

#include "engine/object/Transform.h"
#include "engine/time/Time.h"

namespace ovorun {

void AutoRotate::OnEnable() {
    euler_ = CachedTransform().localEulerAngles();
}

void AutoRotate::Update() {
    newValue += engine::Time::deltaTime() * Speed;
    const int axis = static_cast<int>(Axis);
    if (axis < 0 || axis > 2) return;
    euler_[axis] = newValue;
    // Nearly every spinner turns about one axis with the other two angles at zero: that is one
    // rotation, not three composed (every coin and helix on the road spins every frame).
    static constexpr engine::Vector3 kAxes[3] = {engine::Vec3::right, engine::Vec3::up, engine::Vec3::forward};
    if (euler_[(axis + 1) % 3] == 0.0f && euler_[(axis + 2) % 3] == 0.0f)
        CachedTransform().SetLocalRotation(engine::Quat::AngleAxis(newValue, kAxes[axis]));
    else
        CachedTransform().SetLocalEulerAngles(euler_);
}

}  // namespace ovorun
