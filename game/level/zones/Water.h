#pragma once
// A water volume: bodies inside float up along the water's up direction and are
// slowed by water drag; leaving, they get air drag back. Its shape is a trigger
// box of (1, 0.7, 1) in the object's space (scale the object to size it); a
// sphere or capsule collider on the object is replaced by it at start.

#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "game/level/zones/ZoneBodies.h"

namespace ovorun {

class Water : public engine::Component {
public:
    // Impulse per physics step, N·s, as set in the scene (divided by 10 at start).
    float pressure = 3.0f;
    // Linear drag of a body while inside.
    float waterDrag = 1.0f;
    // Outline of the volume in the editor; no effect in play.
    engine::Vector3 size{1.0f, 1.0f, 1.0f};
    bool onlyAffectInteractableItems = false;

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    const ZoneBodies& bodies() const { return bodies_; }

private:
    ZoneBodies bodies_;
};

}  // namespace ovorun
