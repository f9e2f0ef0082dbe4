#include "game/level/obstacles/Piston.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/player/Runner.h"

namespace ovorun {

void Piston::OnTriggerEnter(engine::Collider& other) {
    Runner* runner = other.gameObject().GetComponentInParent<Runner>();
    if (!runner || isTrigger) return;
    runner->JumpForce();
    isTrigger = true;
}

void Piston::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject().GetComponentInParent<Runner>()) isTrigger = false;
}

void Piston::OnDisable() {
    // A pad returned to its pool while the runner stood on it hears no exit.
    isTrigger = false;
}

}  // namespace ovorun
