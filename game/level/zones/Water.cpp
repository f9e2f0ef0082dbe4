#include "game/level/zones/Water.h"

#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace ovorun {

namespace {
constexpr float kWaterAngularDrag = 2.0f;
constexpr float kAirDrag = 0.0f;
constexpr float kAirAngularDrag = 0.05f;

// Disabled at once so the old shape takes no part in this frame's steps; freed at its end.
void Remove(engine::Collider& collider) {
    collider.SetEnabled(false);
    engine::Destroy(collider);
}
}  // namespace

void Water::Start() {
    pressure /= 10.0f;
    // The engine has no wheel collider, so the third kind the water may replace never occurs.
    if (auto* sphere = GetComponent<engine::SphereCollider>())
        Remove(*sphere);
    else if (auto* capsule = GetComponent<engine::CapsuleCollider>())
        Remove(*capsule);

    auto* box = GetComponent<engine::BoxCollider>();
    if (!box) box = &gameObject().AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({1.0f, 0.7f, 1.0f});
}

void Water::FixedUpdate() {
    const engine::Vector3 push = transform().up() * pressure;
    bodies_.ForEach([&](engine::Rigidbody& body) {
        body.AddForce(push, engine::ForceMode::Impulse);
        body.SetDrag(waterDrag);
        body.SetAngularDrag(kWaterAngularDrag);
    });
}

void Water::OnTriggerEnter(engine::Collider& other) {
    bodies_.Enter(*this, other, onlyAffectInteractableItems);
}

void Water::OnTriggerExit(engine::Collider& other) {
    if (engine::Rigidbody* body = bodies_.Exit(other)) {
        body->SetDrag(kAirDrag);
        body->SetAngularDrag(kAirAngularDrag);
    }
}

}  // namespace ovorun
