/*
 * Turns by frame time: at speed 3, a 0.02 s frame adds 6 degrees.
 */
#include "game/level/obstacles/RotatorZAxis.h"

#include "engine/object/Transform.h"
#include "engine/time/Time.h"

namespace ovorun {

void RotatorZAxis::Update() {
    transform().Rotate({0.0f, 0.0f, speed * engine::Time::deltaTime() / 0.01f}, engine::Space::Self);
}

}  // namespace ovorun
