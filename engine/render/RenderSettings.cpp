#include "engine/render/RenderSettings.h"

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/RenderWorld.h"

namespace engine {

RenderSettings& RenderSettings::Current() {
    return RenderWorld::Of(Engine::Current()).settings;
}

void RenderSettings::RefreshEnvironmentLighting() {
    RenderWorld& world = RenderWorld::Of(Engine::Current());
    RenderSettings& s = world.settings;
    if (s.ambientMode == AmbientMode::Skybox && s.skybox) {
        s.ambientLight = (s.skybox->color() * s.ambientIntensity).WithAlpha(1.0f);
    }
    ++world.environmentRefreshes;
}

int RenderSettings::environmentRefreshCount() {
    return RenderWorld::Of(Engine::Current()).environmentRefreshes;
}

}  // namespace engine
