/*
 * Scales the turn by frame time: speed 2 over 0.02 s gives 4 degrees.
 */
#include "game/level/obstacles/RotatorYAxis.h"

#include "engine/object/Transform.h"
#include "engine/time/Time.h"

namespace ovorun {

void RotatorYAxis::Update() {
    if (stop) return;
    transform().Rotate({0.0f, speed * engine::Time::deltaTime() / 0.01f, 0.0f}, engine::Space::Self);
}

}  // namespace ovorun
