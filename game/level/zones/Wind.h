#pragma once
// An updraft: every physics step each body inside its trigger gets an impulse of
// `lift` along the wind's up direction.

#include "engine/object/Component.h"
#include "game/level/zones/ZoneBodies.h"

namespace ovorun {

class Wind : public engine::Component {
public:
    // Impulse per physics step, N·s, as set in the scene (divided by 100 at start).
    float lift = 30.0f;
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
