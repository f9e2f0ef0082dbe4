#pragma once
// A thruster on a body: every physics step it pushes its `thruster` body at the
// engine's position, either steadily along the engine's up direction or, in
// hover mode, upwards while the ground below is nearer than `hoverDistance`.
// Switching the component off (SetEnabled(false)) stops it.

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Rigidbody;
}

namespace ovorun {

class ThrustEngine : public engine::Component {
public:
    // Newtons at 100 %.
    float maxPower = 500.0f;
    // Share of maxPower pushed outside hover mode, 0..1.
    float currentPowerPercentage = 0.25f;
    bool hoverMode = false;
    // Metres below the engine within which hovering pushes.
    float hoverDistance = 2.0f;
    // Extra ray length beyond hoverDistance, metres.
    float hoverSafeRange = 0.5f;
    // The body to push when it is not the one on this object.
    engine::Ref<engine::Rigidbody> boundObject;
    // The body pushed: boundObject, else this object's own (set at start).
    engine::Ref<engine::Rigidbody> thruster;
    // Set at start when there is no body to push; the engine then never pushes.
    bool forceDisableThruster = false;
    // Share of maxPower (as an acceleration) used while hovering; last set when the body moved.
    float lastHoverPerc = 0.0f;

    void Start() override;
    void FixedUpdate() override;

private:
    void Hover(engine::Rigidbody& body, const engine::Vector3& at);
    bool GroundBelow(const engine::Rigidbody& body, const engine::Vector3& from, float& distance);

    std::vector<engine::RaycastHit> hits_;
};

}  // namespace ovorun
