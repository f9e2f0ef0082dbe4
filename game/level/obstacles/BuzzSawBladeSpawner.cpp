/*
 * Builds blades on a repeating timer and throws each one after its own delay. SpawnBlade places a
 * copy at the spawner's pose and schedules Hurl for it; Hurl sets the velocity and hands over to
 * the blade's own delayed drop. Several blades can be waiting at once, so each scheduled call
 * carries its own reference.
 */
#include "game/level/obstacles/BuzzSawBladeSpawner.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/obstacles/BuzzSawBlade.h"

namespace ovorun {
namespace {

constexpr float kFirstSpawnSeconds = 1.0f;
constexpr float kFallbackInterval = 1.0f;

}  // namespace

void BuzzSawBladeSpawner::Start() {
    float interval = _spawnInterval;
    // Written as a negated comparison so that a NaN interval also takes the fallback.
    if (!(interval > 0.0f)) {
        engine::Log::Warning("Blade spawner '{}': spawn interval {} is not positive; using {} s.",
                             gameObject().name(), interval, kFallbackInterval);
        interval = kFallbackInterval;
    }
    // The first blade comes after 1 s whatever the interval: with an interval of 3 they appear at
    // 1, 4 and 7 s.
    InvokeRepeating("SpawnBlade", kFirstSpawnSeconds, interval, [this] { SpawnBlade(); });
}

void BuzzSawBladeSpawner::SpawnBlade() {
    if (!_blade) {
        engine::Log::Warning("Blade spawner '{}' has no blade to spawn.", gameObject().name());
        return;
    }
    engine::Transform& t = transform();
    engine::GameObject& copy = engine::Instantiate(_blade, t.position(), t.rotation());
    BuzzSawBlade* blade = copy.GetComponent<BuzzSawBlade>();
    if (!blade) {
        engine::Log::Warning("Blade spawner '{}': '{}' carries no saw blade; it is not thrown.",
                             gameObject().name(), copy.name());
        return;
    }
    _newBlade = blade;
    // Each throw takes the blade it was scheduled for: with the default timings the next blade
    // is already built when the throw comes, and would be thrown in its place.
    const engine::Ref<BuzzSawBlade> thrown(blade);
    Invoke("Hurl", _delayBeforeHurl, [this, thrown] { Hurl(thrown); });
}

void BuzzSawBladeSpawner::Hurl(engine::Ref<BuzzSawBlade> blade) {
    BuzzSawBlade* b = blade.get();
    // The blade may have been destroyed or switched off while it waited for its throw.
    if (!b || !b->gameObject().activeInHierarchy()) return;
    // The direction is read at the throw, so a spawner that has turned since the spawn throws
    // along its new heading.
    if (engine::Rigidbody* body = b->GetComponent<engine::Rigidbody>())
        body->SetVelocity(transform().forward() * _bladeVelocity);
    // The value is passed as a delay, counted from the throw rather than from the spawn.
    b->UseGravity(_useGravity);
}

}  // namespace ovorun
