#include "game/flow/LevelManager.h"

#include "engine/core/Delegate.h"
#include "game/core/Database.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/GameManager.h"

namespace ovorun {

void LevelManager::Start() {
    RegisterListener(this, GameEvent::TransitionState, engine::Bind<&LevelManager::OnTransitionState>(this));
}

void LevelManager::OnTransitionState(const EventParam& param) {
    if (!param.IsState() || param.AsState() != GameState::Win) return;
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->Data.User.Level += 1;
    Database::SaveData();
}

}  // namespace ovorun
