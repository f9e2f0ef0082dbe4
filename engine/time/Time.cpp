/*
 * Static access to the current engine's clock. C() looks the engine up on each call, so no clock
 * is kept here, and SetTimeScale is the one function that writes.
 */
#include "engine/time/Time.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {
const Clock& C() { return Engine::Current().clock(); }
}  // namespace

float Time::deltaTime() { return C().inFixedStep ? C().fixedDeltaTime : C().deltaTime; }
float Time::unscaledDeltaTime() { return C().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return C().fixedDeltaTime; }
float Time::time() { return static_cast<float>(C().inFixedStep ? C().fixedTime : C().time); }
float Time::unscaledTime() { return static_cast<float>(C().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(C().fixedTime); }
// The difference is taken in double and narrowed last, so a short time survives even when both
// operands are large.
float Time::timeSinceLevelLoad() { return static_cast<float>(C().time - C().levelLoadTime); }
float Time::timeScale() { return C().timeScale; }
void Time::SetTimeScale(float scale) { Engine::Current().clock().timeScale = scale < 0.0f ? 0.0f : scale; }
int64_t Time::frameCount() { return C().frameCount; }
const Clock& Time::clock() { return C(); }

}  // namespace engine
