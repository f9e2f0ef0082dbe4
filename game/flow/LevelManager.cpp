#include "game/flow/LevelManager.h"

#include <limits>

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
    // A level count at the top stays there: one more would wrap to a negative level.
    int& level = gm->Data.User.Level;
    if (level < std::numeric_limits<int>::max()) level += 1;
    Database::SaveData();
}

}  // namespace ovorun
