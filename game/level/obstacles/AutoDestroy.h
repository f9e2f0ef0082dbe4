#pragma once
// Removes its object `timeOut` seconds after it was enabled or spawned, the way `typeDestroy`
// says: deactivated, returned to its pool, or destroyed. Action() does it at once.

#include <cstdint>

#include "game/core/PoolHelper.h"
#include "game/core/PvMonobehavior.h"

namespace ovorun {

enum class TYPE_DESTROY : int32_t { DISABLE = 0, DESPAWN = 1, DESTROY = 2 };

class AutoDestroy : public PvMonobehavior {
public:
    float timeOut = 0.5f;  // seconds
    TYPE_DESTROY typeDestroy = TYPE_DESTROY::DISABLE;
    POOL Pool = POOL::NONE;  // NONE: the pool named after the object
    float timeStart = 0.0f;  // game time when enabled or spawned

    void OnEnable() override;
    void OnSpawned() override;
    void Update() override;
    void Action();
};

}  // namespace ovorun
