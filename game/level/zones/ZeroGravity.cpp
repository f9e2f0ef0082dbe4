/*
 * Switches a body's gravity and drag on entry and again on exit, with ZoneBodies deciding when
 * either has happened, so no per-step work is needed.
 */
#include "game/level/zones/ZeroGravity.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace ovorun {

namespace {
constexpr float kFloatingDrag = 0.5f;
}

void ZeroGravity::Start() {
    if (auto* collider = GetComponent<engine::Collider>()) collider->SetIsTrigger(true);
}

void ZeroGravity::OnTriggerEnter(engine::Collider& other) {
    if (engine::Rigidbody* body = bodies_.Enter(*this, other, onlyAffectInteractableItems)) {
        body->SetUseGravity(false);
        body->SetDrag(kFloatingDrag);
    }
}

void ZeroGravity::OnTriggerExit(engine::Collider& other) {
    // Null while another collider of the body is still inside, so gravity stays off until the last
    // one leaves.
    if (engine::Rigidbody* body = bodies_.Exit(other)) {
        body->SetUseGravity(true);
        body->SetDrag(0.0f);
    }
}

}  // namespace ovorun
