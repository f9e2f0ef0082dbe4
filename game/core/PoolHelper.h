#pragma once
// The game's door to the engine pools: spawn an instance of a template from the
// pool named after the template (or after a POOL value) and return it there.
// Pools are made, and templates added to them, on first use.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Math.h"
#include "engine/object/Template.h"

namespace engine {
class Transform;
}

namespace ovorun {

// Shared pools; NONE means "the pool named after the template or object".
enum class POOL : int32_t { NONE = 0 };

// The value's name ("NONE"); an unnamed value gives "POOL(<number>)".
std::string ToString(POOL pool);

class PoolHelper {
public:
    // World pose defaults to the origin, unrotated. Null (logged by the pool) on failure.
    static engine::Transform* Spawn(const engine::Template& recipe, POOL pool = POOL::NONE);
    static engine::Transform* Spawn(const engine::Template& recipe, engine::Transform* parent,
                                    POOL pool = POOL::NONE);
    static engine::Transform* Spawn(const engine::Template& recipe, const engine::Vector3& position,
                                    const engine::Quaternion& rotation, POOL pool = POOL::NONE);
    static engine::Transform* Spawn(const engine::Template& recipe, const engine::Vector3& position,
                                    const engine::Quaternion& rotation, engine::Transform* parent,
                                    POOL pool = POOL::NONE);

    // Back to its pool; false (logged) when there is no such pool or it did not spawn the object.
    static bool Despawn(engine::Transform& instance, POOL pool = POOL::NONE);

    // The pool an object of this name returns to under POOL::NONE: the name up to
    // its first "(" when that is not the first character ("Coin(Clone)" → "Coin"),
    // else the whole name.
    static std::string PoolNameFor(std::string_view objectName);
};

}  // namespace ovorun
