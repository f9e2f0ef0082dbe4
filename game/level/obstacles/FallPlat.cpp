#include "game/level/obstacles/FallPlat.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace ovorun {

void FallPlat::OnCollisionEnter(engine::Collision& collision) {
    // A later landing schedules a later fall; the first one still ends the platform.
    if (collision.collider().CompareTag("Player")) engine::Destroy(gameObject(), fallTime);
}

}  // namespace ovorun
