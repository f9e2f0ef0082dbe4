/*
 * Moves the wall back and forth with a few flags shared by Update and two routines. Update heads
 * for the end that `isDown` selects and on arrival starts WaitToChange, which flips the direction
 * after the rest. Retry may then clear `canChange`, which keeps Update from lowering the wall
 * until the hold ends. `isWaiting` stops Update, which runs on during the rest, from starting a
 * second one.
 */
#include "game/level/obstacles/WallMovable.h"

#include "engine/core/Random.h"
#include "engine/math/Math.h"
#include "engine/object/Transform.h"
#include "engine/time/Time.h"

namespace ovorun {
namespace {

constexpr float kEndRestSeconds = 0.25f;
constexpr float kFirstHoldSeconds = 1.5f;
constexpr float kNextHoldSeconds = 1.25f;

bool CoinToss() {
    return engine::Random::Global().Range(0, 2) == 0;
}

}  // namespace

void WallMovable::Awake() {
    engine::Transform& t = transform();
    height = t.localScale().y;
    // A wall that starts raised has its low end one height below: at y 3 with height 2, that is 1.
    posYDown = isDown ? t.position().y : t.position().y - height;
}

void WallMovable::Update() {
    if (!isDown && !canChange) return;
    engine::Transform& t = transform();
    engine::Vector3 p = t.position();
    const float target = isDown ? posYDown + height : posYDown;
    // Stops exactly at the end rather than a frame's travel past it.
    p.y = engine::Mathf::MoveTowards(p.y, target, speed * engine::Time::deltaTime());
    t.SetPosition(p);
    const bool reached = isDown ? p.y >= target : p.y <= target;
    if (reached && !isWaiting) StartCoroutine(WaitToChange(kEndRestSeconds));
}

void WallMovable::OnDisable() {
    // Its routines end with it; a pooled wall must not come back stuck waiting or held.
    isWaiting = false;
    canChange = true;
}

engine::Routine WallMovable::WaitToChange(float seconds) {
    isWaiting = true;
    co_await engine::Wait(seconds);
    isWaiting = false;
    // Read before the flip, because only a rest at the top may lead to a hold.
    const bool risen = isDown;
    isDown = !isDown;
    if (isRandom && risen && CoinToss()) StartCoroutine(Retry(kFirstHoldSeconds));
}

engine::Routine WallMovable::Retry(float seconds) {
    canChange = false;
    co_await engine::Wait(seconds);
    while (CoinToss()) co_await engine::Wait(kNextHoldSeconds);
    canChange = true;
}

}  // namespace ovorun
