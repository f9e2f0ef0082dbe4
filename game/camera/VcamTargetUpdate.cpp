#include "game/camera/VcamTargetUpdate.h"

#include "engine/object/GameObject.h"

namespace ovorun {

void VcamTargetUpdate::Start() {
    originalPos = transform().localPosition();
}

void VcamTargetUpdate::Update() {
    engine::Transform* target = egg.get();
    if (!target) return;
    // A fixed share between the start and the egg, not a running smoothing.
    const float share = engine::Mathf::Clamp01(smoothTime);
    transform().SetLocalPosition(originalPos + (target->localPosition() + offset - originalPos) * share);
}

}  // namespace ovorun
