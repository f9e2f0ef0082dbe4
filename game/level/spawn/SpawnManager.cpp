// Level spawning's life: its listeners, Init and the order of its steps, the
// end-of-road clear-out, and the pickup and hit effects. The layout steps
// themselves are in SpawnManagerLayout.cpp.

#include "game/level/spawn/SpawnManager.h"

#include <array>

#include "engine/core/Delegate.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/Transform.h"
#include "engine/pool/PoolManager.h"
#include "engine/pool/SpawnPool.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/GameManager.h"
#include "game/flow/GameController.h"
#include "game/level/environment/EnvironmentController.h"
#include "game/level/environment/EnvironmentMod.h"
#include "game/level/map/Map.h"
#include "game/level/spawn/LevelPools.h"

namespace ovorun {
namespace {

using engine::Bind;

// Out of sight: the gate effect is woken here once per level so the first gate does not stall.
constexpr engine::Vector3 kPreActivePoint{1000.0f, 1000.0f, 1000.0f};
constexpr float kPickupEffectSeconds = 1.0f;
constexpr float kBonusEffectSeconds = 2.0f;
// Spawn stops three blocks before the end of the list, so 19 is the least that reaches the gate on
// block 16; with 18 it would stop at 15.
constexpr int kMinBlocks = 19;  // four gates (4, 8, 12, 16) and four obstacle slots

// In the order they are registered and removed.
std::array<std::pair<GameEvent, EventCallback>, 9> Listeners(SpawnManager* s) {
    // Awake and OnDestroy both walk this table, so a listener added here is registered and removed
    // alike. The array size in the return type must grow with it.
    return {{
        {GameEvent::TransitionState, Bind<&SpawnManager::OnStateChanged>(s)},
        {GameEvent::TriggerEndpoint, Bind<&SpawnManager::ClearPoolObject>(s)},
        {GameEvent::ClaimCoin, Bind<&SpawnManager::ClaimCoinHandler>(s)},
        {GameEvent::ClaimKey, Bind<&SpawnManager::ClaimKeyHandler>(s)},
        {GameEvent::GetBonus, Bind<&SpawnManager::GetBonusHandler>(s)},
        {GameEvent::GameOver, Bind<&SpawnManager::GameOverHandler>(s)},
        {GameEvent::PassingPort, Bind<&SpawnManager::PassingPortHandler>(s)},
        {GameEvent::ClaimItem, Bind<&SpawnManager::ClaimItemHandler>(s)},
        {GameEvent::HitObstacle, Bind<&SpawnManager::HitObstacleHandler>(s)},
    }};
}

// An empty name means no splash, and GetBonusHandler then starts no routine. There is no default
// case, so a compiler that checks enum switches can point out a mod added later; the last return
// covers values outside the enum.
std::string_view BonusSplashFor(EnvironmentMod mod) {
    switch (mod) {
        case EnvironmentMod::Normal:
        case EnvironmentMod::Ocean:
            return LevelPools::WaterSplash;
        case EnvironmentMod::Galaxy:
            return LevelPools::FrostBurst;
        case EnvironmentMod::Desert:
            return LevelPools::DustPoof;
        case EnvironmentMod::Fire:
            return {};
    }
    return {};
}

}  // namespace

void SpawnManager::Awake() {
    Singleton<SpawnManager>::Awake();
    if (IsDestroying()) return;  // a reloaded scene's copy: it must not lay out a second road
    for (const auto& [id, callback] : Listeners(this)) RegisterListener(this, id, callback);
    // Set only by the instance that registered, so that OnDestroy of a discarded copy removes
    // nothing.
    listening_ = true;
}

void SpawnManager::OnDestroy() {
    if (!listening_) return;
    listening_ = false;
    for (const auto& [id, callback] : Listeners(this)) RemoveListener(this, id, callback);
}

void SpawnManager::Init() {
    // This instance is not despawned here; it stays at the far point until ClearPool empties the
    // pool.
    if (engine::SpawnPool* vfx = Pool(LevelPools::VFX))
        vfx->Spawn(LevelPools::Upgrade, kPreActivePoint, engine::Quat::identity);
    _listPortSide.clear();

    const int level = Level();
    // Levels 30, 40, 50 and so on; level 20 fails the first test.
    isSpawnTier4 = level >= 25 && level % 10 == 0;
    spawnTier4time = 0;

    Map* map = Map::Instance();
    // Without a map the list is empty, so every block lookup of the steps below fails and nothing
    // is placed on the road.
    roads = map ? map->roads : std::vector<engine::Ref<engine::GameObject>>{};
    if (roads.size() < static_cast<size_t>(kMinBlocks))
        engine::Log::Warning("SpawnManager: the road has {} blocks, a level needs {}; it gets what fits.",
                             roads.size(), kMinBlocks);
    // Drops only the references: the coins belong to their pool and are not destroyed here.
    listCoin.clear();
    for (const engine::Ref<engine::GameObject>& leftover : spawnNew)
        if (engine::GameObject* go = leftover.get()) engine::Destroy(*go);
    spawnNew.clear();

    if (map) {
        SetModule(map->moduleA1, false);
        SetModule(map->moduleA2, false);
    }

    // The order matters. Spawn records the gate sides that ActiveSpecialRoad reads; the detours it
    // switches on decide which coin sets SpawnCoinRestrict lays; RemoveCoin needs the gates, DNA
    // pieces and coins in place; SpawnKey takes the place of a coin that survived; UpdateWorld
    // gives models to the DNA pieces that Spawn put out.
    Spawn();
    ActiveSpecialRoad();
    SpawnRandomObstacle();
    SpawnCoinRestrict();
    RemoveCoin();
    SpawnKey();
    UpdateWorld();
}

void SpawnManager::ClearPool() {
    // Their effects go with the pools; a late despawn could take an instance reused meanwhile.
    StopAllCoroutines();
    for (std::string_view name : LevelPools::ClearOrder)
        if (engine::SpawnPool* pool = Pool(name)) pool->DespawnAll();
}

void SpawnManager::OnStateChanged(const EventParam&) {
    if (GameController::CurrentState == GameState::PrePlay) Init();
}

void SpawnManager::ClearPoolObject(const EventParam&) {
    ClearPool();
}

void SpawnManager::GameOverHandler(const EventParam&) {}

void SpawnManager::ClaimCoinHandler(const EventParam& payload) {
    StartCoroutine(RoutineClaimCoinHandler(payload.AsTransform()));
}

void SpawnManager::ClaimKeyHandler(const EventParam& payload) {
    StartCoroutine(RoutineClaimKeyHandler(payload.AsTransform()));
}

void SpawnManager::PassingPortHandler(const EventParam& payload) {
    StartCoroutine(FxPassingPortDelay(payload.AsIntVector3().second));
}

// Like the hit smoke, the confetti gets no timed despawn here; if it is still out, ClearPool takes
// it back.
void SpawnManager::ClaimItemHandler(const EventParam& payload) {
    SpawnEffect(LevelPools::Confetti, payload.AsIntVector3().second);
}

void SpawnManager::HitObstacleHandler(const EventParam& payload) {
    SpawnEffect(LevelPools::HitSmoke, payload.AsVector3());
}

void SpawnManager::GetBonusHandler(const EventParam& payload) {
    const std::string_view effect = BonusSplash();
    if (effect.empty()) return;
    StartCoroutine(RoutineGetBonusHandler(payload.AsIntTransform().second, effect));
}

// The coin is used only before the wait, since it may be reused or gone a second later; what is
// needed afterwards is the effect, held as a reference that can be tested again.
engine::Routine SpawnManager::RoutineClaimCoinHandler(engine::Ref<engine::Transform> coin) {
    engine::Transform* touched = coin.get();
    if (!touched) co_return;
    const engine::Ref<engine::Transform> effect = SpawnEffect(LevelPools::CoinSplash, touched->position());
    engine::SpawnPool* coins = Pool(LevelPools::Coins);
    // A coin that is not a live instance of the pool cannot be despawned, so it is only switched
    // off.
    if (coins && coins->IsSpawned(*touched))
        coins->Despawn(*touched);
    else
        touched->gameObject().SetActive(false);
    co_await engine::Wait(kPickupEffectSeconds);
    DespawnEffect(effect);
}

engine::Routine SpawnManager::RoutineClaimKeyHandler(engine::Ref<engine::Transform> key) {
    engine::Transform* touched = key.get();
    if (!touched) co_return;
    const engine::Ref<engine::Transform> effect = SpawnEffect(LevelPools::CoinSplash, touched->position());
    engine::SpawnPool* keys = Pool(LevelPools::Key);
    engine::Transform* parent = touched->parent();
    // The touched object may be a child of the pooled key, so the parent is tried first and then
    // the object itself. A key that the pool does not know is destroyed.
    if (keys && parent && keys->IsSpawned(*parent))
        keys->Despawn(*parent);
    else if (keys && keys->IsSpawned(*touched))
        keys->Despawn(*touched);
    else
        engine::Destroy(touched->gameObject());
    co_await engine::Wait(kPickupEffectSeconds);
    DespawnEffect(effect);
}

// The position is taken by value because the routine's frame keeps its own copy, whatever becomes
// of the payload.
engine::Routine SpawnManager::FxPassingPortDelay(engine::Vector3 position) {
    const engine::Ref<engine::Transform> effect = SpawnEffect(LevelPools::Upgrade, position);
    co_await engine::Wait(kPickupEffectSeconds);
    DespawnEffect(effect);
}

engine::Routine SpawnManager::RoutineGetBonusHandler(engine::Ref<engine::Transform> enemy,
                                                     std::string_view effectName) {
    engine::Transform* body = enemy.get();
    if (!body) co_return;
    const engine::Ref<engine::Transform> effect = SpawnEffect(effectName, body->position());
    co_await engine::Wait(kBonusEffectSeconds);
    DespawnEffect(effect);
}

engine::Ref<engine::Transform> SpawnManager::SpawnEffect(std::string_view name, const engine::Vector3& at) {
    engine::SpawnPool* vfx = Pool(LevelPools::VFX);
    if (!vfx) return {};
    return engine::Ref<engine::Transform>(vfx->Spawn(name, at, engine::Quat::identity));
}

void SpawnManager::DespawnEffect(const engine::Ref<engine::Transform>& effect) {
    engine::Transform* instance = effect.get();
    // The reference is empty when the effect never spawned or no longer exists; the pool is then
    // not looked up, which avoids a needless error in the log. IsSpawned below skips an effect
    // that ClearPool already took back.
    engine::SpawnPool* vfx = instance ? Pool(LevelPools::VFX) : nullptr;
    if (vfx && vfx->IsSpawned(*instance)) vfx->Despawn(*instance);
}

std::string_view SpawnManager::BonusSplash() {
    // Asked, never created: a new controller would draw a theme of its own.
    if (!EnvironmentController::HasInstance()) return BonusSplashFor(EnvironmentMod::Normal);
    return BonusSplashFor(EnvironmentController::Instance()->currentMod);
}

engine::SpawnPool* SpawnManager::Pool(std::string_view name) {
    engine::SpawnPool* pool = engine::Engine::Current().pools().GetPool(name);
    if (!pool) engine::Log::Error("SpawnManager: the scene has no pool named '{}'.", name);
    return pool;
}

// Without a GameManager the level counts as 1, which lays no tier obstacles and no key.
int SpawnManager::Level() const {
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->Data.User.Level : 1;
}

}  // namespace ovorun
