/*
 * Start draws speed and then the phase fraction. Update computes the angle from the game clock
 * instead of accumulating it, so the frame rate does not alter the swing. Once stop is set, Update
 * pins the position instead.
 */
#include "game/level/obstacles/Pendulum.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"

namespace ovorun {
namespace {

constexpr int kMinSpeed = 30;
constexpr int kSpeedBound = 70;  // exclusive

}  // namespace

void Pendulum::Awake() {
    initialPos = transform().localPosition();
}

void Pendulum::Start() {
    engine::Random& random = engine::Random::Global();
    speed = static_cast<float>(random.Range(kMinSpeed, kSpeedBound));
    _random = randomStart ? random.Value() : 0.0f;
}

void Pendulum::Update() {
    engine::Transform& t = transform();
    if (stop) {
        if (engine::Rigidbody* body = rigid.get()) body->SetIsKinematic(true);
        t.SetLocalPosition(initialPos);
        return;
    }
    // Here speed only shifts the phase: _random 0.5 with speed 40 adds 20 radians.
    const float swing = limit * std::sin(engine::Time::time() + _random * speed);
    t.SetLocalRotation(engine::Quat::Euler(0.0f, isHorizontal ? 0.0f : 90.0f, swing));
}

}  // namespace ovorun
