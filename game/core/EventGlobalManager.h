#pragma once
// App-wide notifications without payload that sit outside the game events:
// a scene load starting and finishing, and the player's settings changing.

#include "engine/time/Relay.h"
#include "game/core/Singleton.h"

namespace ovorun {

class EventGlobalManager : public Singleton<EventGlobalManager> {
public:
    static constexpr const char* TypeName() { return "EventGlobalManager"; }

    EventGlobalManager();

    engine::Relay OnStartLoadScene;
    engine::Relay OnFinishLoadScene;
    engine::Relay OnUpdateSetting;
};

}  // namespace ovorun
