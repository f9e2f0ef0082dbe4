#pragma once
// Which world the player is in and what each world looks like. Level builders
// read the current world and rebuild their looks while needToUpdate is set.

#include <vector>

#include "game/core/Singleton.h"
#include "game/flow/World_SO.h"

namespace ovorun {

class WorldManager : public Singleton<WorldManager> {
public:
    static constexpr const char* TypeName() { return "WorldManager"; }

    // Once the player has opened this many kinds of egg the world starts over.
    static constexpr size_t kEggKindsPerWorld = 6;

    int currentWorld = 0;
    std::vector<World_SO> worlds;
    // Set when created and whenever the world changes; cleared by whoever applied it.
    bool needToUpdate = false;

    // Called after an egg is unlocked: with every kind opened, back to world 0
    // with no egg opened. Changes the live document only; the caller saves.
    void CheckToNextWorld();

    void Awake() override;
};

}  // namespace ovorun
