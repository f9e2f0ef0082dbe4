/*
 * Passes sounds to the current engine's InterfaceSounds service; NONE or a missing engine plays
 * nothing.
 */
#include "game/feedback/AudioAssistant.h"

#include "engine/core/Engine.h"

namespace ovorun {

void AudioAssistant::Shot(TYPE_SOUND type) {
    if (type == TYPE_SOUND::NONE || !engine::Engine::HasCurrent()) return;
    if (auto* sounds = engine::Engine::Current().Service<InterfaceSounds>()) sounds->Shot(type);
}

}  // namespace ovorun
