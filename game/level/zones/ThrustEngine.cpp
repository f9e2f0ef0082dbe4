/*
 * Pushes one rigid body from the engine's own position, so an off-centre mount also turns it.
 * Start picks that body and has to run first, since the physics step does nothing without it. Each
 * step then applies a steady force or, in hover mode, casts a ray down and pushes only when ground
 * is near.
 */
#include "game/level/zones/ThrustEngine.h"

#include "engine/log/Log.h"
#include "engine/math/Ray.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace ovorun {

namespace {
// Below this speed (m/s) the hover keeps its previous strength.
constexpr float kHoverMinSpeed = 0.5f;
constexpr float kHoverSpeedScale = 50.0f;
}  // namespace

void ThrustEngine::Start() {
    thruster = boundObject ? boundObject : engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
    if (!thruster) {
        engine::Log::Warning("ThrustEngine on '{}': no rigid body to push; the thruster stays off.",
                             gameObject().name());
        forceDisableThruster = true;
        return;
    }
    if (hoverMode) {
        // A mass of 20 gives a drag of 2, both linear and angular. The mass is read only here, so
        // changing it later leaves the drag as it was.
        const float damping = thruster->mass() / 10.0f;
        thruster->SetDrag(damping);
        thruster->SetAngularDrag(damping);
    }
    hits_.reserve(8);
}

void ThrustEngine::FixedUpdate() {
    if (forceDisableThruster) return;
    engine::Rigidbody* body = thruster.get();
    if (!body) return;
    const engine::Vector3 at = transform().position();
    if (hoverMode)
        Hover(*body, at);
    else
        body->AddForceAtPosition(transform().up() * (maxPower * currentPowerPercentage), at);
}

void ThrustEngine::Hover(engine::Rigidbody& body, const engine::Vector3& at) {
    float distance = 0.0f;
    // With the default settings the ray reaches 2.5 m, so ground between 2 and 2.5 m is found but
    // gives no push.
    if (!GroundBelow(body, at, distance) || distance >= hoverDistance) return;
    const float speed = engine::Vec3::Magnitude(body.velocity());
    // At 10 m/s the share is 10 / 50 = 0.2, which with maxPower 500 accelerates the body by 100
    // m/s². The share starts at 0, so a body at rest gets no push until it first moves faster than
    // 0.5 m/s.
    if (speed > kHoverMinSpeed) lastHoverPerc = speed / kHoverSpeedScale;
    body.AddForceAtPosition(engine::Vec3::up * (maxPower * lastHoverPerc), at,
                            engine::ForceMode::Acceleration);
}

// The nearest hit straight down that is not the pushed body itself: an engine mounted inside its
// body's shape would otherwise always see "ground" at distance 0.
bool ThrustEngine::GroundBelow(const engine::Rigidbody& body, const engine::Vector3& from, float& distance) {
    const engine::Ray down(from, engine::Vec3::down);
    const int count = engine::Physics::RaycastAll(down, hits_, hoverDistance + hoverSafeRange);
    for (int i = 0; i < count; ++i) {
        if (hits_[i].rigidbody == &body) continue;
        distance = hits_[i].distance;
        return true;
    }
    return false;
}

}  // namespace ovorun
