#include "game/core/EventGlobalManager.h"

namespace ovorun {

// The relays are built with the manager, in declaration order, so a listener
// can subscribe as soon as Instance() returns.
EventGlobalManager::EventGlobalManager() = default;

}  // namespace ovorun
