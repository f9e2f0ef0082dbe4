#include "engine/camera/CameraModule.h"

#include <memory>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraRegistry.h"
#include "engine/core/Engine.h"
#include "engine/object/Transform.h"
#include "engine/render/RenderModule.h"

namespace engine {

CameraModule& CameraModule::Install(Engine& engine) {
    if (CameraModule* existing = engine.GetModule<CameraModule>()) return *existing;
    return static_cast<CameraModule&>(engine.AddModule(std::make_unique<CameraModule>()));
}

void CameraModule::OnCameraUpdate() {
    ++frames_;
    CameraRegistry& registry = CameraRegistry::Of(Engine::Current());
    // By index: a brain's activation callback may enable or disable brains.
    const std::vector<CameraBrain*>& brains = registry.brains();
    for (size_t i = 0; i < brains.size(); ++i) brains[i]->UpdateCameras(frames_);
    // The main camera, wherever its brain put it, is what the renderer shows.
    if (RenderModule* render = Engine::Current().GetModule<RenderModule>())
        if (const Camera* camera = Camera::main()) render->SetView(ViewOf(*camera));
}

RenderView CameraModule::ViewOf(const Camera& camera) {
    RenderView view;
    view.view = camera.worldToCameraMatrix();
    view.projection = camera.projectionMatrix();
    view.position = camera.transform().position();
    view.fov = camera.fieldOfView;
    return view;
}

}  // namespace engine
