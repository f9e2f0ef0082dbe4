/*
 * Turns one egg-shell piece into a falling rigid body and kicks it with a random impulse.
 */
#include "game/player/ShellPiece.h"

#include "engine/core/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace ovorun {

namespace {
float Draw(const ImpulseRange& r) {
    return static_cast<float>(engine::Random::Global().Range(r.min, r.max));
}
}  // namespace

void ThrowShellPiece(engine::Transform* piece, const ImpulseRange& x, const ImpulseRange& y,
                     const ImpulseRange& z) {
    if (!piece) return;
    // Separate statements fix the order of the draws, which a seeded replay depends on.
    const float ix = Draw(x);
    const float iy = Draw(y);
    const float iz = Draw(z);
    engine::GameObject& go = piece->gameObject();
    engine::Rigidbody* body = go.GetComponent<engine::Rigidbody>();
    // A piece that already has a body reuses it.
    if (!body) body = &go.AddComponent<engine::Rigidbody>();
    // A kinematic body ignores forces, so this must come before AddForce.
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
    body->AddForce({ix, iy, iz}, engine::ForceMode::Impulse);
}

}  // namespace ovorun
