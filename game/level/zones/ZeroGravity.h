#pragma once
// A zero-gravity room: a body that enters its trigger stops following gravity
// and drifts with a little drag (0.5); leaving, it falls again with no drag.

#include "engine/object/Component.h"
#include "game/level/zones/ZoneBodies.h"

namespace ovorun {

class ZeroGravity : public engine::Component {
public:
    bool onlyAffectInteractableItems = false;

    // Makes the object's collider a trigger.
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    const ZoneBodies& bodies() const { return bodies_; }

private:
    ZoneBodies bodies_;
};

}  // namespace ovorun
