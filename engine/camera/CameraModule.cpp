#include "engine/camera/CameraModule.h"

#include <memory>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraRegistry.h"
#include "engine/core/Engine.h"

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
}

}  // namespace engine
