#pragma once
// Takes an obstacle off the road: back to the named engine pool when that pool handed it out,
// else (placed with the level, or spawned elsewhere) simply deactivated. Called by the traps
// that break or clean themselves up.

#include <string_view>

namespace engine {
class GameObject;
}

namespace ovorun {

void ReturnToPool(engine::GameObject& object, std::string_view poolName);

}  // namespace ovorun
