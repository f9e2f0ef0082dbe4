#include "game/camera/CameraController.h"

#include "engine/core/Engine.h"
#include "engine/time/Time.h"

namespace ovorun {

CameraController* CameraController::Instance() {
    // Tests make many engines in one process: an instance of an older engine is not this one's.
    if (!engine::Engine::HasCurrent() || epoch_ != engine::Engine::Current().epoch()) return nullptr;
    return instance_.get();
}

void CameraController::Awake() {
    instance_ = this;
    epoch_ = engine::Engine::Current().epoch();
}

void CameraController::Start() {
    // The target is wired after the component is added, so the offset is taken here.
    if (engine::Transform* target = TargetFollow.get()) {
        Offset = CachedTransform().position() - target->position();
        originOffset = Offset;
    }
}

void CameraController::LateUpdate() {
    engine::Transform* target = TargetFollow.get();
    if (!target) return;
    engine::Transform& self = CachedTransform();
    const engine::Vector3 position = self.position();
    const float t = engine::Mathf::Clamp01(engine::Time::deltaTime() * TransitionSpeed);
    self.SetPosition(position + (target->position() + Offset - position) * t);
}

}  // namespace ovorun
