#include "game/level/obstacles/CanKillPlayer.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/player/Runner.h"

namespace ovorun {

void CanKillPlayer::OnTriggerEnter(engine::Collider& other) {
    Runner* runner = other.gameObject().GetComponentInParent<Runner>();
    if (!runner) return;
    // The runner's own damage rule decides what a hit on the dead or the protected does.
    runner->TakeDamage();
    PostEvent(this, GameEvent::HitObstacle, EventParam(runner->RunnerPosition()));
}

}  // namespace ovorun
