#include "game/level/obstacles/Fragile.h"

#include "engine/math/Math.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/level/obstacles/Despawn.h"
#include "game/level/obstacles/PoolReturn.h"

namespace ovorun {
namespace {

constexpr const char* kPool = "Tier 3";

}  // namespace

void Fragile::OnTriggerEnter(engine::Collider& /*other*/) {
    // Several colliders may enter in one step; it breaks once.
    if (!gameObject().activeInHierarchy()) return;
    const engine::Vector3 at = transform().position();
    ReturnToPool(gameObject(), kPool);
    if (crackedObject) engine::Instantiate(crackedObject, at, engine::Quat::identity).AddComponent<Despawn>();
}

}  // namespace ovorun
