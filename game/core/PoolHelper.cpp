/*
 * Spawns pooled instances and returns them, finding the pool by name in both directions. The
 * shorter Spawn overloads fill in a default pose or parent and forward to the last one, which does
 * the work. Despawn must be given the same POOL value as the Spawn call, since it works the pool's
 * name out again from that value or from the object's name.
 */
#include "game/core/PoolHelper.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/pool/PoolManager.h"

namespace ovorun {

std::string ToString(POOL pool) {
    switch (pool) {
        case POOL::NONE:
            return "NONE";
    }
    // Distinct names keep unnamed values from sharing one pool.
    return fmt::format("POOL({})", static_cast<int32_t>(pool));
}

engine::Transform* PoolHelper::Spawn(const engine::Template& recipe, POOL pool) {
    return Spawn(recipe, engine::Vec3::zero, engine::Quat::identity, nullptr, pool);
}

engine::Transform* PoolHelper::Spawn(const engine::Template& recipe, engine::Transform* parent, POOL pool) {
    return Spawn(recipe, engine::Vec3::zero, engine::Quat::identity, parent, pool);
}

engine::Transform* PoolHelper::Spawn(const engine::Template& recipe, const engine::Vector3& position,
                                     const engine::Quaternion& rotation, POOL pool) {
    return Spawn(recipe, position, rotation, nullptr, pool);
}

engine::Transform* PoolHelper::Spawn(const engine::Template& recipe, const engine::Vector3& position,
                                     const engine::Quaternion& rotation, engine::Transform* parent,
                                     POOL pool) {
    std::string poolName = pool == POOL::NONE ? recipe.name() : ToString(pool);
    engine::SpawnPool& spawnPool = engine::Engine::Current().pools().CreatePool(poolName);
    // Templates are told apart by name within a pool, so two different ones sharing a pool need
    // different names: the second would not be added, and the first would be spawned in its place.
    if (!spawnPool.HasTemplate(recipe.name())) spawnPool.AddTemplate(recipe);
    return spawnPool.Spawn(recipe.name(), position, rotation, parent);
}

bool PoolHelper::Despawn(engine::Transform& instance, POOL pool) {
    std::string poolName = pool == POOL::NONE ? PoolNameFor(instance.gameObject().name()) : ToString(pool);
    // Looks the pool up without creating it, so a wrong name is reported instead of leaving an
    // empty pool behind.
    engine::SpawnPool* spawnPool = engine::Engine::Current().pools().GetPool(poolName);
    if (!spawnPool) {
        engine::Log::Error("Can't despawn '{}': there is no pool named '{}'.", instance.gameObject().name(),
                           poolName);
        return false;
    }
    return spawnPool->Despawn(instance);
}

std::string PoolHelper::PoolNameFor(std::string_view objectName) {
    size_t bracket = objectName.find('(');
    // A bracket at position 0 would cut the name to nothing, so "(Clone)" stays whole. The first
    // bracket decides: "Coin(Clone)(Clone)" still gives "Coin".
    if (bracket == std::string_view::npos || bracket == 0) return std::string(objectName);
    return std::string(objectName.substr(0, bracket));
}

}  // namespace ovorun
