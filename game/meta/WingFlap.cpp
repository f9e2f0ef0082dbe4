#include "game/meta/WingFlap.h"

#include <cmath>

#include "engine/object/Transform.h"
#include "engine/time/Time.h"

namespace ovorun {

engine::Quaternion WingFlap::LeftPose(float seconds) const {
    const float beat = 2.0f * engine::Mathf::PI * (beatsPerSecond * seconds + phase);
    // The left wing reaches out along -X: lifting it turns it clockwise about +Z seen from behind.
    return engine::Quat::Euler(0.0f, sweepDegrees * std::cos(beat), -liftDegrees * std::sin(beat));
}

engine::Quaternion WingFlap::RightPose(float seconds) const {
    const engine::Quaternion left = LeftPose(seconds);
    // Mirrored through the creature's middle (x = 0).
    return {left.w, left.x, -left.y, -left.z};
}

void WingFlap::Update() {
    const float t = engine::Time::time();
    if (engine::Transform* left = leftWing.get()) left->SetLocalRotation(LeftPose(t));
    if (engine::Transform* right = rightWing.get()) right->SetLocalRotation(RightPose(t));
}

}  // namespace ovorun
