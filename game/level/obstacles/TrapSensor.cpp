/*
 * Tweens the spikes up and down as the player enters and leaves the trigger. Both trigger handlers
 * go through MoveThorn, which ends the running move first, so the latest contact decides the
 * height. OnDisable uses no tween and sets the height at once. Without a `thorn` object nothing
 * happens.
 */
#include "game/level/obstacles/TrapSensor.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace ovorun {
namespace {

constexpr float kRaisedHeight = 0.02f;
constexpr float kRaiseSeconds = 0.25f;
constexpr float kLowerSeconds = 0.1f;

}  // namespace

void TrapSensor::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Player")) MoveThorn(kRaisedHeight, kRaiseSeconds);
}

void TrapSensor::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag("Player")) MoveThorn(0.0f, kLowerSeconds);
}

void TrapSensor::OnDisable() {
    engine::GameObject* spikes = thorn.get();
    if (!spikes) return;
    engine::Transform& t = spikes->transform();
    // Killed before the height is written, since a tween still running could overwrite the zero.
    engine::Tweens::Kill(t);
    engine::Vector3 p = t.localPosition();
    p.y = 0.0f;
    t.SetLocalPosition(p);
}

void TrapSensor::MoveThorn(float height, float seconds) {
    engine::GameObject* spikes = thorn.get();
    if (!spikes) return;
    // The longer rise would otherwise outlast a quick exit and leave the spikes up.
    engine::Tweens::Kill(spikes->transform());
    engine::DOLocalMoveY(spikes->transform(), height, seconds);
}

}  // namespace ovorun
