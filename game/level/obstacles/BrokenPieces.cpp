/*
 * Keeps one prebuilt set of pieces and toggles its active flag instead of creating and destroying
 * it. Build makes the set hidden, Show poses and reveals it and starts the timed hide, and Release
 * frees it only if it is hidden.
 */
#include "game/level/obstacles/BrokenPieces.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace ovorun {

engine::Ref<BrokenPieces> BrokenPieces::Build(const engine::Template& recipe, float lifeSeconds) {
    if (!recipe) return nullptr;
    engine::GameObject& root = engine::Instantiate(recipe);
    auto& pieces = root.AddComponent<BrokenPieces>();
    pieces.lifeSeconds = lifeSeconds;
    root.SetActive(false);
    return pieces;
}

void BrokenPieces::Release(const engine::Ref<BrokenPieces>& pieces) {
    if (pieces && !pieces->shown()) engine::Destroy(pieces->gameObject());
}

void BrokenPieces::Show(const engine::Vector3& position, const engine::Quaternion& rotation) {
    engine::GameObject& root = gameObject();
    // Deactivating first ends a running life, so the one started below is whole.
    root.SetActive(false);
    // Posed while still inactive, so the pieces are not shown at their previous place.
    root.transform().SetPositionAndRotation(position, rotation);
    root.SetActive(true);
    // Started after activation, because deactivating the object is what ends this routine. A life
    // of 0 still hides the pieces; only a negative one skips the routine.
    if (lifeSeconds >= 0.0f) StartCoroutine(HideLater());
}

bool BrokenPieces::shown() const {
    return gameObject().activeSelf();
}

engine::Routine BrokenPieces::HideLater() {
    co_await engine::Wait(lifeSeconds);
    gameObject().SetActive(false);
}

}  // namespace ovorun
