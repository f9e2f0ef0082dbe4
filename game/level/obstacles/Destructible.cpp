#include "game/level/obstacles/Destructible.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace ovorun {

void Destructible::Awake() {
    pieces_ = BrokenPieces::Build(destroyedVersion, -1.0f);
}

void Destructible::OnSpawned() {
    // A pooled prop outlives the level's scene, its pieces do not: the next layout builds them again.
    if (!pieces_) pieces_ = BrokenPieces::Build(destroyedVersion, -1.0f);
}

void Destructible::OnPointerDown() {
    if (gameObject().IsDestroying()) return;
    engine::Transform& t = transform();
    // A prop given its broken version after it woke builds it now.
    if (!pieces_) pieces_ = BrokenPieces::Build(destroyedVersion, -1.0f);
    if (pieces_)
        pieces_->Show(t.position(), t.rotation());
    else
        engine::Log::Warning("'{}' has no destroyed version; it just disappears.", gameObject().name());
    engine::Destroy(gameObject());
}

void Destructible::OnDestroy() {
    BrokenPieces::Release(pieces_);
}

}  // namespace ovorun
