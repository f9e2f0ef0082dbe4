/*
 * Reads and updates the settings stored in the current engine's RenderWorld, which is created if
 * absent.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/RenderWorld.h"

namespace engine {

RenderSettings& RenderSettings::Current() {
    return RenderWorld::Of(Engine::Current()).settings;
}

// Flat mode or a missing sky leaves the ambient light as it was, but the refresh is still counted.
void RenderSettings::RefreshEnvironmentLighting() {
    RenderWorld& world = RenderWorld::Of(Engine::Current());
    RenderSettings& s = world.settings;
    if (s.ambientMode == AmbientMode::Skybox && s.skybox) {
        s.ambientLight = (s.skybox->color() * s.ambientIntensity).WithAlpha(1.0f);
    }
    ++world.environmentRefreshes;
}

// Moves each channel 55% of the way to white: 0.2 becomes 0.2 + 0.8 * 0.55 = 0.64.
Color RenderSettings::SkyHorizon(const Color& zenith) {
    // Lighter than straight up, as a hazy sky is.
    constexpr float kWhiteShare = 0.55f;
    return Color(zenith.r + (1.0f - zenith.r) * kWhiteShare, zenith.g + (1.0f - zenith.g) * kWhiteShare,
                 zenith.b + (1.0f - zenith.b) * kWhiteShare, 1.0f);
}

int RenderSettings::environmentRefreshCount() {
    return RenderWorld::Of(Engine::Current()).environmentRefreshes;
}

}  // namespace engine
