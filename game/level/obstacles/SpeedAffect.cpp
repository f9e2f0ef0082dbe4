/*
 * Looks for a Runner on the entering object or its parents and passes it ratio; other bodies are
 * ignored.
 */
#include "game/level/obstacles/SpeedAffect.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/player/Runner.h"

namespace ovorun {

void SpeedAffect::OnTriggerEnter(engine::Collider& other) {
    if (Runner* runner = other.gameObject().GetComponentInParent<Runner>())
        runner->ChangeSpeed(ratio);
}

}  // namespace ovorun
