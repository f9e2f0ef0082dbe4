#include "game/level/obstacles/MovableObstacle.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/player/PlayerController.h"

namespace ovorun {

void MovableObstacle::OnEnable() {
    Rearm();
}

void MovableObstacle::OnDisable() {
    Rearm();
}

void MovableObstacle::Rearm() {
    if (engine::Rigidbody* body = rigid.get()) body->SetIsKinematic(false);
    stop = false;
}

void MovableObstacle::OnCollisionEnter(engine::Collision& collision) {
    // A stopped trap still hurts: only the runner's own protection decides a second contact.
    if (!collision.collider().CompareTag("Player")) return;
    PlayerController* runner = collision.gameObject().GetComponentInParent<PlayerController>();
    if (!runner || runner->isDeath) return;
    runner->TakeDamage();
    PostEvent(this, GameEvent::HitObstacle, EventParam(runner->transform().position()));
    stop = true;
}

}  // namespace ovorun
