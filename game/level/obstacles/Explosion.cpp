#include "game/level/obstacles/Explosion.h"

#include "engine/audio/AudioSource.h"
#include "engine/math/Math.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/level/obstacles/PoolReturn.h"

namespace ovorun {
namespace {

constexpr float kBlastLifeSeconds = 2.0f;

}  // namespace

void Explosion::Awake() {
    blast_ = BrokenPieces::Build(afterObj, kBlastLifeSeconds);
}

void Explosion::OnSpawned() {
    // A pooled mine outlives the level's scene, its blast does not: the next layout builds it again.
    if (!blast_) blast_ = BrokenPieces::Build(afterObj, kBlastLifeSeconds);
}

void Explosion::OnTriggerEnter(engine::Collider& /*other*/) {
    // Several colliders may enter in one step; it goes off once.
    if (!gameObject().activeInHierarchy()) return;
    engine::Transform& t = transform();
    const engine::Vector3 at = t.position();
    const engine::Quaternion rotation = t.rotation();
    ReturnToPool(gameObject(), poolName);
    // A mine given its blast after it woke builds it now.
    if (!blast_) blast_ = BrokenPieces::Build(afterObj, kBlastLifeSeconds);
    if (blast_) blast_->Show(at, rotation);
    PlayFx(blast_ ? &blast_->gameObject() : nullptr);
    PostEvent(this, GameEvent::HitObstacle, EventParam(at));
}

void Explosion::OnDestroy() {
    BrokenPieces::Release(blast_);
}

void Explosion::PlayFx(engine::GameObject* blast) {
    if (!fx) return;
    engine::AudioSource* source = blast ? blast->GetComponentInChildren<engine::AudioSource>() : nullptr;
    if (!source) source = GetComponent<engine::AudioSource>();
    if (source) source->PlayOneShot(fx);
}

}  // namespace ovorun
