#pragma once
// What every look tool stands on: an offscreen GL window of the picture's size,
// an engine drawing into it with the interface installed, flat ambient light
// and one sun. The engine goes before the window it draws into.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Light.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/services/DisplaySettings.h"
#include "engine/ui/UIModule.h"

namespace ovorun::tools {

struct OffscreenStage {
    std::unique_ptr<engine::SdlWindow> window;
    std::unique_ptr<engine::Engine> engine;
    engine::RenderModule* render = nullptr;

    ~OffscreenStage() {
        engine.reset();
        window.reset();
    }

    // Null, said on stderr under the tool's name, when no offscreen context can be had.
    static std::unique_ptr<OffscreenStage> Open(const std::string& tool, int width, int height,
                                                engine::Vector3 sunEuler, float sunIntensity) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::WindowOptions options;
        options.title = tool;
        options.width = width;
        options.height = height;
        options.resizable = false;
        options.hidden = true;
        options.offscreen = true;
        options.vsync = false;
        auto stage = std::make_unique<OffscreenStage>();
        stage->window = engine::SdlWindow::Open(options);
        if (!stage->window) {
            std::fprintf(stderr, "%s: no offscreen OpenGL context\n", tool.c_str());
            return nullptr;
        }
        engine::EngineConfig config;
        config.dataDir = std::filesystem::temp_directory_path() / ("ovorun-" + tool);
        stage->engine = std::make_unique<engine::Engine>(config);
        engine::Engine& e = *stage->engine;
        e.Provide<engine::DisplaySettings>(stage->window.get());
        auto backend = engine::GlRenderBackend::Create(*stage->window);
        if (!backend) return nullptr;
        stage->render = &static_cast<engine::RenderModule&>(
            e.AddModule(std::make_unique<engine::RenderModule>(e, std::move(backend))));
        engine::UIModule::Install(e);

        engine::RenderSettings& env = engine::RenderSettings::Current();
        env.ambientMode = engine::AmbientMode::Flat;
        env.ambientLight = {0.55f, 0.55f, 0.6f, 1.0f};
        engine::GameObject& sun = engine::GameObject::Create("Sun");
        sun.transform().SetRotation(engine::Quat::Euler(sunEuler.x, sunEuler.y, sunEuler.z));
        sun.AddComponent<engine::Light>(engine::LightType::Directional).intensity = sunIntensity;
        return stage;
    }
};

}  // namespace ovorun::tools
