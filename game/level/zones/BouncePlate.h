#pragma once
// A bounce plate: a body gets an impulse of `bounce` straight up (world up) when
// it enters the plate's trigger and again every physics step while inside.

#include "engine/object/Component.h"
#include "game/level/zones/ZoneBodies.h"

namespace ovorun {

class BouncePlate : public engine::Component {
public:
    // N·s per push.
    float bounce = 10.0f;
    bool onlyAffectInteractableItems = false;

    // Makes the object's collider a trigger.
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    const ZoneBodies& bodies() const { return bodies_; }

private:
    ZoneBodies bodies_;
};

}  // namespace ovorun
