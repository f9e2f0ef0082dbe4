#pragma once
// A breakable obstacle of the "Tier 3" pool: anything entering its trigger takes it off the road
// and shows its cracked version in its place (upright, hidden again 2 s later). The cracked
// version is built ahead, when the wall is built or spawned, so that breaking allocates nothing.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "game/level/obstacles/BrokenPieces.h"

namespace ovorun {

class Fragile : public engine::Component {
public:
    engine::Template crackedObject;  // the broken version

    void Awake() override;
    void OnSpawned() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override;

    BrokenPieces* pieces() const { return pieces_.get(); }

private:
    engine::Ref<BrokenPieces> pieces_;
};

}  // namespace ovorun
