/*
 * Destroys whatever object the entering collider reports, without checking tag or type.
 */
#include "game/level/obstacles/DestroyObjects.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"

namespace ovorun {

void DestroyObjects::OnTriggerEnter(engine::Collider& other) {
    engine::Destroy(other.gameObject());
}

}  // namespace ovorun
