#pragma once
// App-wide notifications without payload that sit outside the game events:
// a scene load starting and finishing, the player's settings changing, and the
// player's coins or keys changing (raised by Wallet only; read Wallet::Money()
// and Wallet::Keys() for the new values).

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
    engine::Relay OnMoneyChanged;
    engine::Relay OnKeysChanged;
};

}  // namespace ovorun
