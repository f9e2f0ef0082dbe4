/*
 * Trigger events maintain a ZoneBodies list, and each physics step gives its bodies one shared
 * push.
 */
#include "game/level/zones/Wind.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace ovorun {

void Wind::Start() {
    if (auto* collider = GetComponent<engine::Collider>()) collider->SetIsTrigger(true);
    // The default 30 becomes 0.3. The field itself is overwritten, so code that reads or sets lift
    // after Start deals in the scaled value.
    lift /= 100.0f;
}

void Wind::FixedUpdate() {
    const engine::Vector3 push = transform().up() * lift;
    bodies_.ForEach([&](engine::Rigidbody& body) { body.AddForce(push, engine::ForceMode::Impulse); });
}

void Wind::OnTriggerEnter(engine::Collider& other) {
    bodies_.Enter(*this, other, onlyAffectInteractableItems);
}

void Wind::OnTriggerExit(engine::Collider& other) {
    bodies_.Exit(other);
}

}  // namespace ovorun
