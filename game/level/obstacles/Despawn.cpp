/*
 * Schedules one delayed destroy in Start, so no per-frame countdown is needed.
 */
#include "game/level/obstacles/Despawn.h"

#include "engine/object/GameObject.h"

namespace ovorun {
namespace {

constexpr float kLifeSeconds = 2.0f;

}  // namespace

void Despawn::Start() {
    engine::Destroy(gameObject(), kLifeSeconds);
}

}  // namespace ovorun
