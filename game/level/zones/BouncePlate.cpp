/*
 * Trigger enter and exit keep a ZoneBodies list current, and the physics step pushes what is on
 * it.
 */
#include "game/level/zones/BouncePlate.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace ovorun {

void BouncePlate::Start() {
    if (auto* collider = GetComponent<engine::Collider>()) collider->SetIsTrigger(true);
}

void BouncePlate::FixedUpdate() {
    bodies_.ForEach([&](engine::Rigidbody& body) {
        body.AddForce(engine::Vec3::up * bounce, engine::ForceMode::Impulse);
    });
}

void BouncePlate::OnTriggerEnter(engine::Collider& other) {
    // Enter returns null for a further collider of a body already inside, so a body with several
    // colliders gets one entry push.
    if (engine::Rigidbody* body = bodies_.Enter(*this, other, onlyAffectInteractableItems))
        body->AddForce(engine::Vec3::up * bounce, engine::ForceMode::Impulse);
}

void BouncePlate::OnTriggerExit(engine::Collider& other) {
    bodies_.Exit(other);
}

}  // namespace ovorun
