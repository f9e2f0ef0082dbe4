/*
 * Lists the light in the current engine's render world only while it is enabled.
 */
#include "engine/render/Light.h"

#include "engine/core/Engine.h"

namespace engine {

void Light::OnEnable() {
    JoinRenderWorld(&RenderWorld::lights, *this, slot_, Engine::Current());
}

void Light::OnDisable() {
    LeaveRenderWorld(&RenderWorld::lights, slot_);
}

}  // namespace engine
