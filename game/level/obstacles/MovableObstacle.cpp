/*
 * Contact with the living runner deals damage, posts the hit and sets stop, which a subclass may
 * read in its update; Rearm clears that state on both enable and disable.
 */
#include "game/level/obstacles/MovableObstacle.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/player/Runner.h"

namespace ovorun {

void MovableObstacle::OnEnable() {
    Rearm();
}

void MovableObstacle::OnDisable() {
    Rearm();
}

void MovableObstacle::Rearm() {
    // Undoes the kinematic state a stopped Pendulum sets; rigid may be empty.
    if (engine::Rigidbody* body = rigid.get()) body->SetIsKinematic(false);
    stop = false;
}

void MovableObstacle::OnCollisionEnter(engine::Collision& collision) {
    // A stopped trap still hurts: only the runner's own protection decides a second contact.
    if (!collision.collider().CompareTag("Player")) return;
    Runner* runner = collision.gameObject().GetComponentInParent<Runner>();
    // A dead runner neither takes damage again nor stops the trap.
    if (!runner || runner->IsDead()) return;
    runner->TakeDamage();
    PostEvent(this, GameEvent::HitObstacle, EventParam(runner->RunnerPosition()));
    stop = true;
}

}  // namespace ovorun
