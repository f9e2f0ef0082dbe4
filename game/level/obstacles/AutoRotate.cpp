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
    CachedTransform().SetLocalEulerAngles(euler_);
}

}  // namespace ovorun
