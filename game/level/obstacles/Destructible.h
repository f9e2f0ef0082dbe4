#pragma once
// A prop the player can tap to break: a pointer press on its collider swaps it for
// `destroyedVersion` at the same pose. The broken version is built ahead, when the prop is built or
// spawned, so that breaking allocates nothing; it stays when the prop is freed.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "game/level/obstacles/BrokenPieces.h"

namespace ovorun {

class Destructible : public engine::Component {
public:
    engine::Template destroyedVersion;

    void Awake() override;
    void OnSpawned() override;
    void OnPointerDown() override;
    void OnDestroy() override;

    BrokenPieces* pieces() const { return pieces_.get(); }

private:
    engine::Ref<BrokenPieces> pieces_;
};

}  // namespace ovorun
