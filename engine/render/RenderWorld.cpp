/*
 * Finds the engine's single RenderWorld, or creates one and hands the engine its ownership.
 */
#include "engine/render/RenderWorld.h"

#include "engine/core/Engine.h"

namespace engine {

RenderWorld& RenderWorld::Of(Engine& engine) {
    if (auto* world = engine.Service<RenderWorld>()) return *world;
    return engine.ProvideOwned<RenderWorld>(std::make_unique<RenderWorld>());
}

}  // namespace engine
