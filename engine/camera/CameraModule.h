#pragma once
// Runs the camera system in the engine's frame, after LateUpdate (so every
// target has moved) and before rendering: each enabled CameraBrain updates its
// virtual cameras and writes its camera's pose; then the main camera's view is
// handed to the render module, when there is one. Install once per engine.

#include <cstdint>

#include "engine/core/EngineModule.h"
#include "engine/render/RenderView.h"

namespace engine {

class Camera;
class Engine;

class CameraModule final : public EngineModule {
public:
    // Adds the module to `engine` unless it already has one; returns it.
    static CameraModule& Install(Engine& engine);

    void OnCameraUpdate() override;
    // What `camera` sees, as the renderer takes it.
    static RenderView ViewOf(const Camera& camera);

private:
    uint64_t frames_ = 0;
};

}  // namespace engine
