#include "game/level/obstacles/Fragile.h"

#include "engine/math/Math.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/level/obstacles/PoolReturn.h"

namespace ovorun {
namespace {

constexpr const char* kPool = "Tier 3";
constexpr float kPiecesLifeSeconds = 2.0f;

}  // namespace

void Fragile::Awake() {
    pieces_ = BrokenPieces::Build(crackedObject, kPiecesLifeSeconds);
}

void Fragile::OnSpawned() {
    // A pooled wall outlives the level's scene, its pieces do not: the next layout builds them again.
    if (!pieces_) pieces_ = BrokenPieces::Build(crackedObject, kPiecesLifeSeconds);
}

void Fragile::OnTriggerEnter(engine::Collider& /*other*/) {
    // Several colliders may enter in one step; it breaks once.
    if (!gameObject().activeInHierarchy()) return;
    const engine::Vector3 at = transform().position();
    ReturnToPool(gameObject(), kPool);
    // A wall given its pieces after it woke builds them now.
    if (!pieces_) pieces_ = BrokenPieces::Build(crackedObject, kPiecesLifeSeconds);
    if (pieces_) pieces_->Show(at, engine::Quat::identity);
}

void Fragile::OnDestroy() {
    BrokenPieces::Release(pieces_);
}

}  // namespace ovorun
