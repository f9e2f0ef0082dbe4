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
#include "engine/render/RenderWorld.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/services/DisplaySettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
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

    // A sheet's camera: `distance` in front of the origin, looking along +Z over a view
    // `worldHeight` high at the origin, on the sheet's sky-blue backdrop.
    static engine::RenderView FrontView(float distance, float worldHeight, float aspect) {
        engine::RenderView view;
        view.position = {0.0f, 0.0f, -distance};
        view.view = glm::translate(engine::Matrix4(1.0f), -view.position);
        const float fov = 2.0f * std::atan(0.5f * worldHeight / distance);
        view.projection = glm::perspectiveLH_NO(fov, aspect, 1.0f, 200.0f);
        view.fov = fov * engine::Mathf::Rad2Deg;
        view.clearMode = engine::ClearMode::SolidColor;
        view.backgroundColor = engine::Color::FromBytes(120, 170, 215);
        return view;
    }

    // The canvas the captions go on, at the picture's own pixels; its object is their parent.
    static engine::GameObject& CaptionCanvas(int width, int height) {
        engine::GameObject& canvasObject = engine::GameObject::Create("Canvas");
        engine::RectTransform::Of(canvasObject);
        engine::Canvas& canvas = canvasObject.AddComponent<engine::Canvas>();
        canvas.referenceResolution = {static_cast<float>(width), static_cast<float>(height)};
        return canvasObject;
    }
};

}  // namespace ovorun::tools
