/*
 * Switches particle emission on and off with collisions and frees the blade's body after a delay.
 * Start collects the emitters and darkens them; a matching contact lights the main spark and its
 * direct children, staying moves the spark, and leaving darkens everything again. The drop runs
 * separately as a coroutine and shares no state with the sparks.
 */
#include "game/level/obstacles/BuzzSawBlade.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

namespace ovorun {

void BuzzSawBlade::UseGravity(float delay) {
    StartCoroutine(DropAfter(delay));
}

engine::Routine BuzzSawBlade::DropAfter(float delay) {
    co_await engine::Wait(delay);
    // Looked up after the wait, so a body added or removed during the delay is accounted for.
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    if (!body) {
        engine::Log::Warning("Saw blade '{}' has no rigid body to drop.", gameObject().name());
        co_return;
    }
    body->SetUseGravity(true);
    // Gravity alone would not move a body along an axis its constraints still freeze.
    body->SetConstraints(engine::RigidbodyConstraints::None);
}

void BuzzSawBlade::Start() {
    // Gathered once: the contact messages come every physics step and must not search the tree.
    for (engine::ParticleSystem* emitter : GetComponentsInChildren<engine::ParticleSystem>(true))
        emitters_.emplace_back(emitter);
    StopSparks();
}

bool BuzzSawBlade::Sparks(const engine::Collision& collision) const {
    // An empty tag short-circuits the test, so every collision counts.
    return _limitSparksToTag.empty() || collision.gameObject().CompareTag(_limitSparksToTag);
}

void BuzzSawBlade::FollowContact(const engine::Collision& collision) {
    engine::ParticleSystem* spark = _spark.get();
    // A collision reported without contact points leaves the spark where it was.
    if (spark && !collision.contacts().empty())
        spark->transform().SetPosition(collision.contacts().front().point);
}

void BuzzSawBlade::OnCollisionEnter(engine::Collision& collision) {
    if (!Sparks(collision)) return;
    engine::ParticleSystem* spark = _spark.get();
    if (!spark) return;
    spark->emission.enabled = true;
    // Lights direct children only, a narrower set than StopSparks darkens: emitters deeper in the
    // blade stay dark after Start unless something else enables them.
    for (engine::Transform* child : spark->transform().children())
        if (auto* emitter = child->gameObject().GetComponent<engine::ParticleSystem>())
            emitter->emission.enabled = true;
    FollowContact(collision);
}

void BuzzSawBlade::OnCollisionStay(engine::Collision& collision) {
    // Only the contact that lit the sparks moves them; the road under a dropped blade does not.
    if (Sparks(collision)) FollowContact(collision);
}

void BuzzSawBlade::OnCollisionExit(engine::Collision& collision) {
    if (Sparks(collision)) StopSparks();
}

void BuzzSawBlade::StopSparks() {
    // The spark is handled apart from the gathered list because it is assigned separately and need
    // not sit below the blade.
    if (engine::ParticleSystem* spark = _spark.get()) spark->emission.enabled = false;
    for (const engine::Ref<engine::ParticleSystem>& emitter : emitters_)
        if (engine::ParticleSystem* e = emitter.get()) e->emission.enabled = false;
}

}  // namespace ovorun
