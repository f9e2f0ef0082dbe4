#pragma once
// A subsystem that takes part in the frame (physics, input, camera brain,
// render and audio backends). Each hook runs at its place in Engine::Tick.

namespace engine {

class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void OnInput() {}
    virtual void OnPhysicsStep(float /*fixedDeltaTime*/) {}
    virtual void OnCameraUpdate() {}
    virtual void OnRender() {}
    virtual void OnEndOfFrame() {}
};

}  // namespace engine
