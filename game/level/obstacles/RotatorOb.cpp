#include "game/level/obstacles/RotatorOb.h"

#include "engine/object/Transform.h"
#include "engine/time/Time.h"

namespace ovorun {
namespace {

constexpr double kStepSeconds = 0.0167;

}  // namespace

void RotatorOb::OnEnable() {
    euler_ = transform().localEulerAngles();
    nextStep_ = engine::Time::clock().time;
}

void RotatorOb::Update() {
    // Catches up on every step due, so a slow frame turns it as far as a fast pair would.
    const double now = engine::Time::clock().time;
    if (now + 1e-6 < nextStep_) return;
    while (now + 1e-6 >= nextStep_) {
        euler_ += engine::Vector3(x, y, z);
        nextStep_ += kStepSeconds;
    }
    for (int i = 0; i < 3; ++i) euler_[i] = engine::Mathf::Repeat(euler_[i], 360.0f);
    transform().SetLocalEulerAngles(euler_);
}

}  // namespace ovorun
