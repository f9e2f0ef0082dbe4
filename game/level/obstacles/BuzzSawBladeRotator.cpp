/*
 * Adds speed times frame time each Update, so 10 degrees per second over 0.02 s turns 0.2 degrees.
 */
#include "game/level/obstacles/BuzzSawBladeRotator.h"

#include "engine/object/Transform.h"
#include "engine/time/Time.h"

namespace ovorun {

void BuzzSawBladeRotator::Update() {
    transform().Rotate({static_cast<float>(speed) * engine::Time::deltaTime(), 0.0f, 0.0f},
                       engine::Space::Self);
}

}  // namespace ovorun
