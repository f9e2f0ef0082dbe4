#include "game/level/obstacles/Destructible.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace ovorun {

void Destructible::OnPointerDown() {
    if (gameObject().IsDestroying()) return;
    engine::Transform& t = transform();
    if (destroyedVersion)
        engine::Instantiate(destroyedVersion, t.position(), t.rotation());
    else
        engine::Log::Warning("'{}' has no destroyed version; it just disappears.", gameObject().name());
    engine::Destroy(gameObject());
}

}  // namespace ovorun
