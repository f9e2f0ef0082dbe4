/*
 * Looks the pool up by name and despawns the object only if that pool counts it as spawned; an
 * unknown name ends in deactivation.
 */
#include "game/level/obstacles/PoolReturn.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/pool/PoolManager.h"
#include "engine/pool/SpawnPool.h"

namespace ovorun {

void ReturnToPool(engine::GameObject& object, std::string_view poolName) {
    engine::SpawnPool* pool = engine::Engine::Current().pools().GetPool(poolName);
    if (pool && pool->IsSpawned(object.transform()))
        pool->Despawn(object.transform());
    else
        object.SetActive(false);
}

}  // namespace ovorun
