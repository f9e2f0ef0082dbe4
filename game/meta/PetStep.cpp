#include "game/meta/PetStep.h"

#include <algorithm>
#include <cmath>

#include "engine/object/Transform.h"
#include "engine/time/Time.h"

namespace ovorun {

PetStep::Pose PetStep::PoseAt(float seconds) const {
    const float cycle = engine::Mathf::PI * (hopsPerSecond * seconds + phase);
    const float up = std::fabs(std::sin(cycle));  // 0 on the ground, 1 at the top
    const float landing = 1.0f - std::min(1.0f, up * 4.0f);  // only right at the ground
    Pose pose;
    pose.position = {0.0f, hopHeight * up, 0.0f};
    pose.rotation = engine::Quat::Euler(leanDegrees * up, 0.0f, 0.0f);
    // Squashed as it lands, keeping its volume roughly by widening.
    const float s = squash * landing;
    pose.scale = {1.0f + 0.5f * s, 1.0f - s, 1.0f + 0.5f * s};
    return pose;
}

void PetStep::Update() {
    engine::Transform* pivot = body.get();
    if (!pivot) return;
    const Pose pose = PoseAt(engine::Time::time());
    pivot->SetLocalPosition(pose.position);
    pivot->SetLocalRotation(pose.rotation);
    pivot->SetLocalScale(pose.scale);
}

}  // namespace ovorun
