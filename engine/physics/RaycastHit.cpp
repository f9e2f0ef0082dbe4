/*
 * Picks the transform a ray hit stands for; a default-constructed hit, with neither pointer set,
 * gives null.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Transform* RaycastHit::transform() const {
    if (rigidbody) return &rigidbody->transform();
    return collider ? &collider->transform() : nullptr;
}

}  // namespace engine
