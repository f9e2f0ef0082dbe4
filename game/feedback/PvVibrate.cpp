/*
 * Plays a haptic through the engine's Haptics service, dropping it when the kind is None or no
 * game manager exists.
 */
#include "game/feedback/PvVibrate.h"

#include "engine/core/Engine.h"
#include "game/core/GameManager.h"

namespace ovorun {

void PvVibrate::Haptic(HapticTypes kind) {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->Data.Setting.Haptic || kind == HapticTypes::None) return;
    if (auto* haptics = engine::Engine::Current().Service<engine::Haptics>()) haptics->Play(kind);
}

}  // namespace ovorun
