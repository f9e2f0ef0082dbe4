#pragma once
// Moves the player to the next level: every transition to Win raises the saved
// level by one and saves at once, so a crash after a win keeps it.

#include "game/core/EventParam.h"
#include "game/core/Singleton.h"

namespace ovorun {

class LevelManager : public Singleton<LevelManager> {
public:
    static constexpr const char* TypeName() { return "LevelManager"; }

    // Registers for state transitions; it listens as long as it lives.
    void Start() override;

private:
    void OnTransitionState(const EventParam& param);
};

}  // namespace ovorun
