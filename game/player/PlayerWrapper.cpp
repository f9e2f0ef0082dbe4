#include "game/player/PlayerWrapper.h"

#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/EventDispatcherExtension.h"

namespace ovorun {
namespace {

constexpr float kCheckpointYaw = -45.0f;

}  // namespace

void PlayerWrapper::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Checkpoint")) RotateHandler(kCheckpointYaw);
}

void PlayerWrapper::RotateHandler(float angle) {
    PostEvent(this, GameEvent::PlayerRotate, EventParam(rotateSmoothTime));
    // A turn replaces the one under way; it aims at the absolute heading, so nothing drifts.
    turn_.Kill();
    turn_ = engine::DORotateQuaternion(transform(), engine::Quat::Euler(0.0f, angle, 0.0f), rotateSmoothTime);
}

}  // namespace ovorun
