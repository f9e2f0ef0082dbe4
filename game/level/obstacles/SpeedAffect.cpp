#include "game/level/obstacles/SpeedAffect.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/player/PlayerController.h"

namespace ovorun {

void SpeedAffect::OnTriggerEnter(engine::Collider& other) {
    if (PlayerController* runner = other.gameObject().GetComponentInParent<PlayerController>())
        runner->ChangeSpeed(ratio);
}

}  // namespace ovorun
