/*
 * Stamps the game time on enable and on spawn, compares it with the clock in every Update and
 * calls Action once the timeout has passed. Action can also be called directly, since it does not
 * look at the time.
 */
#include "game/level/obstacles/AutoDestroy.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/time/Time.h"

namespace ovorun {

void AutoDestroy::OnEnable() {
    timeStart = engine::Time::time();
}

void AutoDestroy::OnSpawned() {
    PvMonobehavior::OnSpawned();
    timeStart = engine::Time::time();
}

void AutoDestroy::Update() {
    if (engine::Time::time() - timeStart > timeOut) Action();
}

void AutoDestroy::Action() {
    switch (typeDestroy) {
        case TYPE_DESTROY::DISABLE:
            // An inactive object gets no further Update; enabling it again restarts the count
            // through OnEnable.
            gameObject().SetActive(false);
            break;
        case TYPE_DESTROY::DESPAWN:
            // Not from a pool (logged there): leave the road anyway, rather than retry every frame.
            if (!PoolHelper::Despawn(CachedTransform(), Pool)) gameObject().SetActive(false);
            break;
        case TYPE_DESTROY::DESTROY:
            engine::Destroy(gameObject());
            break;
    }
}

}  // namespace ovorun
