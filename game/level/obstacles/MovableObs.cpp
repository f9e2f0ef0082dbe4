/*
 * Awake shifts the block, Start draws its speed, and FixedUpdate then moves it. Contacts only set
 * _changeDirection and the next FixedUpdate consumes it, so several clamp contacts between two
 * steps reverse the block once.
 */
#include "game/level/obstacles/MovableObs.h"

#include "engine/core/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/time/Time.h"

namespace ovorun {
namespace {

constexpr int kMinSpeed = 5;
constexpr int kSpeedBound = 10;  // exclusive

}  // namespace

void MovableObs::Awake() {
    engine::Transform& t = transform();
    const engine::Vector3 axis = isHorizontal ? t.right() : t.forward();
    t.SetPosition(t.position() + engine::Vec3::Normalized(axis) * offset);
}

void MovableObs::Start() {
    speed = static_cast<float>(engine::Random::Global().Range(kMinSpeed, kSpeedBound));
    _startPos = transform().localPosition();
}

void MovableObs::FixedUpdate() {
    // Comes before the stop check, so a pending reversal is consumed even while the block stands
    // still.
    if (_changeDirection) {
        direction = -direction;
        _changeDirection = false;
    }
    if (stop || !isHorizontal) return;
    engine::Transform& t = transform();
    // At speed 5, a 0.02 s step moves the block 0.1 units.
    const engine::Vector3 step = engine::Vec3::Normalized(t.right()) *
                                 (engine::Time::deltaTime() * speed * static_cast<float>(direction));
    t.SetPosition(t.position() + step);
}

void MovableObs::OnCollisionEnter(engine::Collision& collision) {
    if (collision.collider().CompareTag("Clamp")) _changeDirection = true;
    // The base handles the runner's hit and sets stop, so this override has to call it.
    MovableObstacle::OnCollisionEnter(collision);
}

void MovableObs::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Clamp")) _changeDirection = true;
}

}  // namespace ovorun
