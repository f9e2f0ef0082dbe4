#pragma once
// Runs the camera system in the engine's frame, after LateUpdate (so every
// target has moved) and before rendering: each enabled CameraBrain updates its
// virtual cameras and writes its camera's pose. Install once per engine.

#include <cstdint>

#include "engine/core/EngineModule.h"

namespace engine {

class Engine;

class CameraModule final : public EngineModule {
public:
    // Adds the module to `engine` unless it already has one; returns it.
    static CameraModule& Install(Engine& engine);

    void OnCameraUpdate() override;

private:
    uint64_t frames_ = 0;
};

}  // namespace engine
