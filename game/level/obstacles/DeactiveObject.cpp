/*
 * Each enable starts a coroutine that waits and then hands the object to ReturnToPool, so a reused
 * effect is timed afresh.
 */
#include "game/level/obstacles/DeactiveObject.h"

#include "engine/object/GameObject.h"
#include "game/level/obstacles/PoolReturn.h"

namespace ovorun {
namespace {

constexpr float kLifeSeconds = 0.5f;

}  // namespace

void DeactiveObject::OnEnable() {
    StartCoroutine(ReturnLater());
}

engine::Routine DeactiveObject::ReturnLater() {
    co_await engine::Wait(kLifeSeconds);
    ReturnToPool(gameObject(), poolName);
}

}  // namespace ovorun
