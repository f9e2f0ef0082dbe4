#pragma once
// Frame-rate independent damping shared by the camera stages.

namespace engine {

// The part of `amount` to cover this frame when the whole of it should be
// covered (to 1 %) in `dampTime` seconds. dampTime <= 0 is rigid (all of it);
// deltaTime <= 0 (a paused game) covers nothing.
float Damp(float amount, float dampTime, float deltaTime);

}  // namespace engine
