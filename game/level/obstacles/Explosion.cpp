#include "game/level/obstacles/Explosion.h"

#include "engine/audio/AudioSource.h"
#include "engine/math/Math.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/level/obstacles/Despawn.h"
#include "game/level/obstacles/PoolReturn.h"

namespace ovorun {

void Explosion::OnTriggerEnter(engine::Collider& /*other*/) {
    // Several colliders may enter in one step; it goes off once.
    if (!gameObject().activeInHierarchy()) return;
    engine::Transform& t = transform();
    const engine::Vector3 at = t.position();
    const engine::Quaternion rotation = t.rotation();
    ReturnToPool(gameObject(), poolName);
    engine::GameObject* blast = afterObj ? &engine::Instantiate(afterObj, at, rotation) : nullptr;
    PlayFx(blast);
    if (blast) blast->AddComponent<Despawn>();
    PostEvent(this, GameEvent::HitObstacle, EventParam(at));
}

void Explosion::PlayFx(engine::GameObject* blast) {
    if (!fx) return;
    engine::AudioSource* source = blast ? blast->GetComponentInChildren<engine::AudioSource>() : nullptr;
    if (!source) source = GetComponent<engine::AudioSource>();
    if (source) source->PlayOneShot(fx);
}

}  // namespace ovorun
