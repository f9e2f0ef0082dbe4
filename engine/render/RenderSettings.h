#pragma once
// The scene-wide look of one engine: the sky material, ambient light and fog.
// Reached through RenderSettings::Current() (the current engine's); the render
// module hands a copy to the backend every frame.

#include <memory>

#include "engine/render/Color.h"

namespace engine {

class Material;

enum class AmbientMode {
    Skybox,  // RefreshEnvironmentLighting derives the ambient light from the sky material
    Flat,    // ambientLight is used as set
};

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
    std::shared_ptr<Material> skybox;
    AmbientMode ambientMode = AmbientMode::Skybox;
    Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
    float ambientIntensity = 1.0f;  // scales the sky colour when ambient is derived from it
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor = Color::gray;
    float fogDensity = 0.01f;       // the exponential modes
    float fogStartDistance = 0.0f;  // linear mode, world units from the camera
    float fogEndDistance = 300.0f;

    // The current engine's settings.
    static RenderSettings& Current();
    // Recomputes the ambient light from the sky material (Skybox mode), as after
    // the sky was switched for a new theme. Changing the sky alone does not.
    static void RefreshEnvironmentLighting();
    // How often the current engine's environment lighting was refreshed.
    static int environmentRefreshCount();
    // The colour the sky gradient fades to at the horizon under a sky of colour
    // `zenith`: the fog colour that lets distant surfaces melt into the sky.
    static Color SkyHorizon(const Color& zenith);
};

}  // namespace engine
