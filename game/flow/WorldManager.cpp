/*
 * Wraps the player back to world 0 once the full set of egg kinds is open, and raises needToUpdate
 * at startup and on that wrap.
 */
#include "game/flow/WorldManager.h"

#include "game/core/GameManager.h"

namespace ovorun {

void WorldManager::Awake() {
    Singleton<WorldManager>::Awake();
    if (IsDestroying()) return;  // a second copy on its way out
    needToUpdate = true;
}

void WorldManager::CheckToNextWorld() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    GameData::UserData& user = gm->Data.User;
    const bool validWorld = currentWorld >= 0 && currentWorld < static_cast<int>(worlds.size());
    // A currentWorld outside worlds, as with an empty list, leaves the opened eggs alone.
    if (user.EggOpened.size() != kEggKindsPerWorld || !validWorld) return;
    currentWorld = 0;
    user.World = 0;
    user.EggOpened.clear();
    needToUpdate = true;
}

}  // namespace ovorun
