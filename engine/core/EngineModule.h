#pragma once
// A subsystem that takes part in the frame (physics, input, camera brain,
// render and audio backends). Each hook runs at its place in Engine::Tick.

#include "engine/object/Object.h"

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

// An id kept in an engine queue; resolved when the queue is processed.
struct ObjectIdHolder {
    ObjectId id;
};

}  // namespace engine
