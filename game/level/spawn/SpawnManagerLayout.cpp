// The layout steps of level spawning: gates, DNA sets and milestone objects,
// the detour and its special obstacle, the tier obstacles, coins, the key and
// the DNA carriers' world models. Every draw comes from the engine's random
// source in the order the steps below make it.

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/pool/SpawnPool.h"
#include "game/core/GameManager.h"
#include "game/core/RunRecorder.h"
#include "game/flow/WorldManager.h"
#include "game/level/map/Map.h"
#include "game/level/obstacles/MoveForward.h"
#include "game/level/spawn/GateLook.h"
#include "game/level/spawn/LevelPools.h"
#include "game/level/spawn/SpawnManager.h"
#include "game/player/DNA.h"

namespace ovorun {
namespace {

using engine::Vector3;

constexpr float kGateOffset = 3.25f;  // gate beside the centre line, opposite its side
constexpr float kLaneWidth = 4.5f;    // DNA and coin lanes, obstacle shifts
constexpr float kItemSpacing = 6.0f;  // between DNA pieces of a row
// A staggered row starts 1.5 * 6 = 9 units further along the road than the row before it.
constexpr float kItemStagger = 1.5f;  // rows shifted by this many spacings each
constexpr float kItemBack = 0.25f;    // DNA sets start this fraction of a block back
constexpr float kCoinSpacing = 4.5f;  // between coins of a row
// In spacings as well: 1.8 * 4.5 = 8.1 units per row.
constexpr float kCoinStagger = 1.8f;
constexpr float kSlotAhead = 0.5f;      // an obstacle slot lies half a block ahead
// A fraction of offsetZ like the other block fractions: 0.35 * 20 = 7 units with the default
// length.
constexpr float kTierForward = 0.35f;   // "Tier 1" and "Tier 2" stand this much further on
constexpr float kCrossingStart = 5.0f;  // a crossing obstacle starts this far beyond its lane
constexpr float kTier5Ahead = 0.6f;
constexpr float kTier5Offset = 3.5f;
constexpr float kCoinClearance = 2.3f;  // coins closer than this to a piece or gate go
constexpr int kKeyLoweredTemplate = 1;  // this key template lies on the road, not floating
// Where an "Items" template is built once to learn its DNA kind, out of sight.
constexpr Vector3 kProbePoint{-1000.0f, -1000.0f, -1000.0f};

// Range excludes its upper bound, so the draw is 0 or 1 and the side is never 0; the obstacle
// slots draw their own side, which may be 0.
int Side(engine::Random& random) {
    return random.Range(0, 2) == 0 ? -1 : 1;
}

// A "Tier 1" obstacle whose moving part crosses the road.
bool IsCrossing(const engine::Transform& obstacle) {
    // Only the first child is looked at; a MoveForward on the obstacle itself or on a later child
    // does not count.
    return obstacle.childCount() > 0 && obstacle.GetChild(0).gameObject().GetComponent<MoveForward>();
}

std::string_view TemplateName(const engine::SpawnPool& pool, int ordinal) {
    const engine::Template* recipe = pool.TemplateAt(ordinal);
    return recipe ? std::string_view(recipe->name()) : std::string_view();
}

// Told with the final position: obstacles are moved after they spawn.
void RecordPlaced(const engine::SpawnPool& pool, std::string_view templ, const engine::Transform* placed,
                  int block) {
    // Callers pass the result of Spawn straight in, so a failed spawn arrives as null and leaves
    // no record.
    if (!placed) return;
    Record([&](RunRecorder& r) { r.Placed(pool.name(), templ, placed->position(), block); });
}

// Must run before the despawn, because it reads the position the object had on the road.
void RecordRemoved(const engine::SpawnPool& pool, std::string_view templ, const engine::Transform& removed) {
    Record([&](RunRecorder& r) { r.Removed(pool.name(), templ, removed.position()); });
}

}  // namespace

// Returns false for an index off the road, a block that no longer exists or a missing tag, and
// then leaves `out` untouched.
bool SpawnManager::BlockAt(int b, bool mustBeRoad, Block& out) const {
    if (b < 0 || b >= static_cast<int>(roads.size())) return false;
    const engine::GameObject* block = roads[b].get();
    if (!block || (mustBeRoad && !block->CompareTag("Road"))) return false;
    const engine::Transform& t = block->transform();
    out.position = t.position();
    out.forward = t.forward();
    out.right = t.right();
    out.facing = engine::Quat::LookRotation(out.forward);
    out.index = b;
    return true;
}

int SpawnManager::DrawTemplate(engine::SpawnPool& pool, int lo, int hi) {
    const int count = pool.templateCount();
    if (count == 0) {
        engine::Log::Error("SpawnManager: pool '{}' has no templates.", pool.name());
        return -1;
    }
    // Both bounds are brought inside the pool. With 8 templates, a draw from 10 to 12 becomes hi =
    // 8 and lo = 7, so the last template is taken.
    hi = std::min(hi, count);
    lo = std::clamp(lo, 0, std::max(hi - 1, 0));
    return engine::Random::Global().Range(lo, hi);
}

// The key takes a coin's place, and coins do not keep their block.
int SpawnManager::NearestBlock(const Vector3& at) const {
    int nearest = -1;
    float best = 0.0f;
    for (int b = 0; b < static_cast<int>(roads.size()); ++b) {
        const engine::GameObject* block = roads[b].get();
        if (!block) continue;
        const float d = engine::Vec3::SqrMagnitude(block->transform().position() - at);
        // The first live block is taken whatever its distance, and a tie keeps the lower index.
        // Squared distances are enough for comparing. With no live block the result stays -1.
        if (nearest < 0 || d < best) {
            nearest = b;
            best = d;
        }
    }
    return nearest;
}

// ---- Gates and DNA sets ----

void SpawnManager::Spawn() {
    // With 19 blocks this is 16: gates go on 4, 8, 12 and 16 and DNA sets on 3, 7, 11 and 15.
    const int last = static_cast<int>(roads.size()) - 3;
    for (int b = 1; b <= last; ++b) {
        if (b % 4 == 0)
            SpawnPort(b);
        else if (b % 4 == 3)
            SpawnItem(b);
    }
}

void SpawnManager::SpawnPort(int b) {
    const int side = Side(engine::Random::Global());
    // Stored before the block is checked, so that entry n always belongs to block 4 * (n + 1) even
    // if a gate could not be placed. ActiveSpecialRoad relies on this when it pairs entries 0 and
    // 2 with blocks 4 and 12.
    _listPortSide.push_back(side);
    Block block;
    if (!BlockAt(b, true, block)) return;
    if (engine::SpawnPool* doors = Pool(LevelPools::Doors)) {
        // The gate goes against its side: with side 1 it stands 3.25 units to the left of the
        // centre line, which leaves the right free for a special obstacle.
        engine::Transform* gate =
            doors->Spawn(LevelPools::Portal, block.position - block.right * (static_cast<float>(side) * kGateOffset),
                         block.facing);
        // The runner grows its parts in gate order, so the gate's place is the part it shows.
        if (gate)
            if (GateLook* look = gate->gameObject().GetComponent<GateLook>())
                look->ShowPart(static_cast<int>(_listPortSide.size()) - 1);
        RecordPlaced(*doors, LevelPools::Portal, gate, b);
    }
}

void SpawnManager::SpawnItem(int b) {
    engine::Random& random = engine::Random::Global();
    const int rows = random.Range(2, 4);
    Block block;
    if (!BlockAt(b, true, block)) return;
    // Three rows fill lanes -1, 0 and 1. Two rows start at -1 or 0, giving lanes -1 and 0 or lanes
    // 0 and 1.
    const int firstLane = rows == 3 ? -1 : random.Range(-1, 1);

    engine::SpawnPool* items = Pool(LevelPools::Items);
    if (!items) return;
    const int count = items->templateCount();
    if (count == 0) {
        engine::Log::Error("SpawnManager: pool '{}' has no templates.", items->name());
        return;
    }
    const int level = Level();
    const bool milestone = level != 0 && level % 5 == 0;
    int t = 0;
    if (milestone) {
        warningToPlayer = true;
        // The first row gets the kind still to be opened, and the rows after it move on through
        // the templates.
        t = FirstUnopenedItem(*items);
    } else {
        // The last two kinds are kept for milestone levels.
        warningToPlayer = false;
        t = random.Range(0, count - 2);
    }
    const float stagger = random.Range(0, 2) == 0 ? 0.0f : kItemStagger;

    // The counter moves only on levels with these objects, and odd counts place one. On a full
    // road the sets on blocks 3, 7, 11 and 15 count 1 to 4, so blocks 3 and 11 get an object.
    if (isSpawnTier4 && ++spawnTier4time % 2 == 1)
        if (engine::SpawnPool* tier4 = Pool(LevelPools::Tier4))
            if (const int ordinal = DrawTemplate(*tier4, 0, tier4->templateCount()); ordinal >= 0)
                RecordPlaced(*tier4, TemplateName(*tier4, ordinal),
                             tier4->Spawn(ordinal, block.position, block.facing), b);

    // Stays null on other levels, which switches off the shields. On a milestone they go on the
    // pieces of the first row only, the row that begins with FirstUnopenedItem's choice.
    engine::SpawnPool* vfx = milestone ? Pool(LevelPools::VFX) : nullptr;
    const Vector3 origin =
        block.position + engine::Vec3::up * offsetY - block.forward * (offsetZ * kItemBack);
    for (int r = 0; r < rows; ++r) {
        const float lane = static_cast<float>(firstLane + r);
        for (int j = 0; j < itemPerSet; ++j) {
            // Steps along the road, in spacings. With 3 pieces the integer division gives 0, 1 and
            // 2 for the first row, so 0, 6 and 12 units from the origin; a staggered second row
            // has 1.5, 2.5 and 3.5, so 9, 15 and 21.
            const float k = stagger * static_cast<float>(r) + static_cast<float>(j - itemPerSet / 2 + 1);
            const Vector3 at =
                origin + block.forward * (kItemSpacing * k) + block.right * (kLaneWidth * lane);
            RecordPlaced(*items, TemplateName(*items, t), items->Spawn(t, at, block.facing), b);
            if (vfx && r == 0)
                RecordPlaced(*vfx, LevelPools::Shield, vfx->Spawn(LevelPools::Shield, at, block.facing), b);
        }
        // The wrap skips template 0; a pool of one template stays on it.
        t = t < count - 1 ? t + 1 : std::min(1, count - 1);
    }
}

int SpawnManager::FirstUnopenedItem(engine::SpawnPool& items) {
    const GameManager* gm = GameManager::Instance();
    // Gives the reference below something to bind to without a GameManager; every kind then counts
    // as unopened.
    const std::vector<int> none;
    const std::vector<int>& opened = gm ? gm->Data.User.EggOpened : none;
    for (int i = 0; i < items.templateCount(); ++i) {
        CharacterType type;
        // A template whose kind cannot be learnt is passed over. If no template qualifies, the
        // result is 0, the same as for an unopened first one.
        if (!ItemType(items, i, type)) continue;
        if (std::find(opened.begin(), opened.end(), static_cast<int>(type)) == opened.end()) return i;
    }
    return 0;
}

// Writes `type` only when it returns true. Kinds are remembered by template name in itemTypes_, so
// a template is normally built for this once; a failure is not remembered and is tried again on
// the next call.
bool SpawnManager::ItemType(engine::SpawnPool& items, int ordinal, CharacterType& type) {
    const engine::Template* recipe = items.TemplateAt(ordinal);
    if (!recipe) return false;
    for (const auto& [name, known] : itemTypes_)
        if (name == recipe->name()) {
            type = known;
            return true;
        }
    // Through the pool, so the instance built to look is the one the level uses next.
    engine::Transform* probe = items.Spawn(ordinal, kProbePoint, engine::Quat::identity);
    if (!probe) return false;
    const DNA* dna = probe->gameObject().GetComponent<DNA>();
    // `dna` is still read after this, so the despawned instance has to stay alive in the pool
    // until the kind has been copied.
    items.Despawn(*probe);
    if (!dna) {
        engine::Log::Error("SpawnManager: '{}' of pool '{}' carries no DNA.", recipe->name(), items.name());
        return false;
    }
    type = dna->type;
    itemTypes_.emplace_back(recipe->name(), type);
    return true;
}

// ---- The detour and the special obstacle ----

void SpawnManager::ActiveSpecialRoad() {
    // Either module may be missing; SetModule then does nothing and ModuleOn answers false.
    Map* map = Map::Instance();
    const engine::Ref<engine::GameObject> a1 = map ? map->moduleA1 : engine::Ref<engine::GameObject>{};
    const engine::Ref<engine::GameObject> a2 = map ? map->moduleA2 : engine::Ref<engine::GameObject>{};
    SetModule(a1, false);
    SetModule(a2, false);

    // The special obstacle stands beside the first gate or the third one.
    const auto besideGate = [this](int choice) {
        // Indexes into _listPortSide: 0 is the gate on block 4, 2 the one on block 12.
        const int gate = choice == 0 ? 0 : 2;
        int side = 0;
        if (PortSide(gate, side)) SpawnTier5(choice == 0 ? 4 : 12, side);
    };
    engine::Random& random = engine::Random::Global();
    // From level 7 on, one draw in four opens A2 with the obstacle at block 4, one in four opens
    // A1 with it at block 12, and half open no detour. Obstacle and detour are thus paired
    // crosswise: A1 replaces the coins of block 5 and A2 those of block 13.
    if (Level() > 6) {
        switch (random.Range(0, 4)) {
            case 0:
                besideGate(0);
                SetModule(a2, true);
                break;
            case 1:
                SetModule(a1, true);
                besideGate(1);
                break;
            default:
                besideGate(random.Range(0, 2));
                break;
        }
    } else {
        besideGate(random.Range(0, 2));
    }
    // The state is read back from the modules, so one that does not exist is recorded as off.
    if (Recording()) {
        Record([&](RunRecorder& r) { r.DetourSwitched("A1", ModuleOn(a1)); });
        Record([&](RunRecorder& r) { r.DetourSwitched("A2", ModuleOn(a2)); });
    }
}

bool SpawnManager::PortSide(int gate, int& side) const {
    // Happens on a short road: with 12 blocks Spawn stops at 9, leaving two gates and no entry 2.
    // The special obstacle is then left out.
    if (gate >= static_cast<int>(_listPortSide.size())) {
        engine::Log::Warning("SpawnManager: the road has no gate {} to put the special obstacle beside.",
                             gate + 1);
        return false;
    }
    side = _listPortSide[gate];
    return true;
}

void SpawnManager::SpawnTier5(int b, int side) {
    Block block;
    if (!BlockAt(b, true, block)) return;
    engine::SpawnPool* tier5 = Pool(LevelPools::Tier5);
    if (!tier5) return;
    const int ordinal = DrawTemplate(*tier5, 0, tier5->templateCount());
    if (ordinal < 0) return;
    // With the default length this is 12 units past the block's origin and 3.5 units towards the
    // gate's side, across the centre line from the gate itself.
    RecordPlaced(*tier5, TemplateName(*tier5, ordinal),
                 tier5->Spawn(ordinal,
                              block.position + block.forward * (offsetZ * kTier5Ahead) +
                                  block.right * (static_cast<float>(side) * kTier5Offset),
                              block.facing),
                 b);
}

void SpawnManager::SetModule(const engine::Ref<engine::GameObject>& module, bool on) {
    if (engine::GameObject* go = module.get()) go->SetActive(on);
}

bool SpawnManager::ModuleOn(const engine::Ref<engine::GameObject>& module) const {
    const engine::GameObject* go = module.get();
    return go && go->activeSelf();
}

// ---- Tier obstacles ----

void SpawnManager::SpawnRandomObstacle() {
    const int level = Level();
    if (level == 1) return;
    // The three counts add up to MaxObstacle. Level 2 gives 0, 1 and 3 for tiers 1, 2 and 3; level
    // 13 gives 1, 2 and 1; level 23 gives 2, then 7 / 2 = 3 cut to 2, and 0.
    const int t1 = std::clamp(level / 8, 0, 2);
    const int t2 = std::clamp((level % 8) / 2, 0, MaxObstacle - t1);
    const int t3 = std::clamp(MaxObstacle - t1 - t2, 0, MaxObstacle);

    struct Slot {
        Block block;
        int side;
    };
    std::vector<Slot> slots;
    engine::Random& random = engine::Random::Global();
    // A road of 19 blocks yields slots 2, 6, 10 and 14. A longer road yields more, but only the
    // first four are filled.
    for (int c = 2; c < static_cast<int>(roads.size()) - 2; c += 4) {
        Slot slot;
        if (!BlockAt(c, false, slot.block)) continue;
        // Moves the copy in the slot, not the road block, by 10 units with the default length.
        slot.block.position += slot.block.forward * (offsetZ * kSlotAhead);
        // -1, 0 or 1, where 0 keeps the obstacle in the middle.
        slot.side = random.Range(-1, 2);
        slots.push_back(slot);
    }

    engine::SpawnPool* tier1 = Pool(LevelPools::Tier1);
    engine::SpawnPool* tier2 = Pool(LevelPools::Tier2);
    engine::SpawnPool* tier3 = Pool(LevelPools::Tier3);
    const int placed = std::min(static_cast<int>(slots.size()), t1 + t2 + t3);
    for (int i = 0; i < placed; ++i) {
        // Slots run along the road, so tier 3 comes first and tier 1 last: on level 13 the first
        // slot is tier 3, the next two tier 2 and the fourth tier 1.
        const int tier = i < t3 ? 3 : i < t3 + t2 ? 2 : 1;
        engine::SpawnPool* pool = tier == 3 ? tier3 : tier == 2 ? tier2 : tier1;
        if (!pool) continue;
        int ordinal = -1;
        if (tier == 3) {
            // The choice widens with the level: level 7 draws from ordinals 0 to 3, up to what the
            // pool holds. Tier 2 below widens more slowly.
            ordinal = DrawTemplate(*pool, 0, level / 3 + 2);
        } else if (tier == 2) {
            ordinal = DrawTemplate(*pool, 0, level / 4 + 2);
        } else {
            // Harder levels leave the first "Tier 1" obstacles behind, keeping six to choose from.
            const int lo = std::clamp(level / 10, 0, std::max(pool->templateCount() - 6, 0));
            // On level 40 with 10 templates, lo is 4 and hi is cut from 10 to the count, so the
            // draw is from 4 to 9.
            ordinal = DrawTemplate(*pool, lo, level / 5 + 2);
        }
        if (ordinal >= 0) PlaceObstacle(*pool, tier, ordinal, slots[i].block, slots[i].side);
    }
}

void SpawnManager::PlaceObstacle(engine::SpawnPool& pool, int tier, int ordinal, const Block& slot,
                                 int side) {
    engine::Transform* obstacle = pool.Spawn(ordinal, slot.position, slot.facing);
    if (!obstacle) return;
    // Tiers 1 and 2 stand 7 units beyond the slot with the default length; tier 3 stays on it.
    const Vector3 ahead = tier == 3 ? engine::Vec3::zero : slot.forward * (offsetZ * kTierForward);
    Vector3 at = slot.position;
    // An obstacle tagged "SpecialObstacle" stays on the centre line whatever side was drawn; the
    // others shift one lane against it.
    if (!obstacle->gameObject().CompareTag("SpecialObstacle"))
        at -= slot.right * (static_cast<float>(side) * kLaneWidth);
    obstacle->SetPosition(at + ahead);

    if (tier != 1 || !IsCrossing(*obstacle)) {
        RecordPlaced(pool, TemplateName(pool, ordinal), obstacle, slot.index);
        return;
    }
    // A crossing obstacle starts beyond the far lane and runs across the road towards side d.
    if (side == 0) side = -1;
    // With side 1 it faces along the road, one lane to the left, and the last step takes it 5
    // units further left, to 9.5. With side -1 it faces backwards, so its own right points the
    // other way and the same step takes it to 9.5 on the right. This holds while its parent is not
    // rotated.
    obstacle->SetRotation(engine::Quat::LookRotation(side < 0 ? -slot.forward : slot.forward));
    obstacle->SetPosition(slot.position - slot.right * (static_cast<float>(side) * kLaneWidth) + ahead);
    obstacle->SetLocalPosition(obstacle->localPosition() -
                               obstacle->localRotation() * engine::Vec3::right * kCrossingStart);
    RecordPlaced(pool, TemplateName(pool, ordinal), obstacle, slot.index);
}

// ---- Coins and the key ----

void SpawnManager::SpawnCoinRestrict() {
    Map* map = Map::Instance();
    // A detour that is on replaces its coin set, so ActiveSpecialRoad must have run before.
    if (!map || !ModuleOn(map->moduleA1)) SpawnCoin(5);
    if (!map || !ModuleOn(map->moduleA2)) SpawnCoin(13);
}

void SpawnManager::SpawnCoin(int b) {
    engine::Random& random = engine::Random::Global();
    // The draws are made before the block and the pool are looked up, so a missing one does not
    // shift the draws of later steps.
    const int rows = random.Range(2, 4);
    const float stagger = static_cast<float>(random.Range(0, 2)) * kCoinStagger;
    const int firstLane = rows == 3 ? -1 : random.Range(-1, 1);
    Block block;
    // Unlike gates and DNA sets, coins do not need the block to be tagged "Road".
    if (!BlockAt(b, false, block)) return;
    engine::SpawnPool* coins = Pool(LevelPools::Coins);
    if (!coins) return;
    const Vector3 origin = block.position + engine::Vec3::up * offsetY;
    for (int r = 0; r < rows; ++r) {
        const float lane = static_cast<float>(firstLane + r);
        for (int j = 0; j < coinPerSet; ++j) {
            // With 5 coins this runs from -1 to 3, so from 4.5 units before the block's origin to
            // 13.5 after it; a staggered second row lies 8.1 units further on.
            const float k = stagger * static_cast<float>(r) + static_cast<float>(j - coinPerSet / 2 + 1);
            engine::Transform* coin =
                coins->Spawn(LevelPools::Coin,
                             origin + block.forward * (kCoinSpacing * k) + block.right * (kLaneWidth * lane),
                             block.facing);
            if (coin) listCoin.emplace_back(coin);
            RecordPlaced(*coins, LevelPools::Coin, coin, b);
        }
    }
}

void SpawnManager::RemoveCoin() {
    engine::SpawnPool* coins = Pool(LevelPools::Coins);
    engine::SpawnPool* items = Pool(LevelPools::Items);
    engine::SpawnPool* doors = Pool(LevelPools::Doors);
    if (!coins) return;
    // A copy, because the loop below despawns coins while walking it. It covers every coin the
    // pool has out, not only those in listCoin.
    const std::vector<engine::Transform*> placedCoins = coins->Spawned();
    std::vector<Vector3> blockers;
    for (engine::SpawnPool* pool : {items, doors})
        if (pool)
            for (const engine::Transform* t : pool->Spawned()) blockers.push_back(t->position());
    // Compared with squared distances: 2.3 squared is 5.29, so a coin 2 units away (4) goes and
    // one 2.5 away (6.25) stays. Height counts too, which matters for gates, since coins float
    // offsetY above the block's origin.
    const float limit = kCoinClearance * kCoinClearance;
    for (engine::Transform* coin : placedCoins) {
        const Vector3 at = coin->position();
        const bool blocked = std::any_of(blockers.begin(), blockers.end(), [&](const Vector3& other) {
            return engine::Vec3::SqrMagnitude(other - at) < limit;
        });
        if (!blocked) continue;
        // Taken off the list as well, so that SpawnKey cannot choose a coin that has left the
        // road.
        std::erase_if(listCoin, [coin](const engine::Ref<engine::Transform>& c) { return c.get() == coin; });
        RecordRemoved(*coins, LevelPools::Coin, *coin);
        coins->Despawn(*coin);
    }
}

void SpawnManager::SpawnKey() {
    const int level = Level();
    // Needed before the draw, which dereferences the chosen entry without testing it.
    std::erase_if(listCoin, [](const engine::Ref<engine::Transform>& c) { return !c; });
    if (listCoin.empty() || level == 1) return;
    engine::SpawnPool* keys = Pool(LevelPools::Key);
    if (!keys) return;
    // Runs before the level test, so a level without a key also clears one left from an earlier
    // layout.
    keys->DespawnAll();
    // Keys come on levels 2 and 3, then on even levels only.
    if (level % 2 != 0 && level > 3) return;

    engine::Random& random = engine::Random::Global();
    engine::Transform& coin = *listCoin[random.Range(0, static_cast<int>(listCoin.size()))].get();
    // Below level 8 it is template 0. The check that follows also catches an empty pool, which
    // DrawTemplate does not get to see on that path.
    const int ordinal = level >= 8 ? DrawTemplate(*keys, 0, keys->templateCount()) : 0;
    if (ordinal < 0 || ordinal >= keys->templateCount()) {
        engine::Log::Error("SpawnManager: pool '{}' has no key template {}.", keys->name(), ordinal);
        return;
    }
    // Position and facing are copied before the coin is despawned, as the key is placed with them
    // afterwards.
    const Vector3 at = coin.position();
    const engine::Quaternion facing = engine::Quat::LookRotation(coin.forward());
    if (engine::SpawnPool* coins = Pool(LevelPools::Coins); coins && coins->IsSpawned(coin)) {
        RecordRemoved(*coins, LevelPools::Coin, coin);
        coins->Despawn(coin);
    }
    // Template 1 is lowered by offsetY, the height at which SpawnCoin put the coin, which brings
    // it down to the road.
    engine::Transform* key =
        keys->Spawn(ordinal, ordinal == kKeyLoweredTemplate ? at - engine::Vec3::up * offsetY : at, facing);
    if (key && Recording()) RecordPlaced(*keys, TemplateName(*keys, ordinal), key, NearestBlock(at));
}

// ---- World models of the DNA carriers ----

void SpawnManager::UpdateWorld() {
    engine::SpawnPool* items = Pool(LevelPools::Items);
    WorldManager* worlds = WorldManager::Instance();
    if (!items || !worlds) return;
    const int current = worlds->currentWorld;
    // Returns without clearing needToUpdate, so a pending world change is still carried out by a
    // later call.
    if (current < 0 || current >= static_cast<int>(worlds->worlds.size())) {
        engine::Log::Error("SpawnManager: there is no world {} ({} known); the DNA pieces show no model.",
                           current, worlds->worlds.size());
        return;
    }
    const bool rebuild = worlds->needToUpdate;
    // Raised once per world change, before any carrier is dressed, so all carriers dressed in this
    // call share the new number.
    if (rebuild) ++worldGeneration_;
    // Carriers freed with their scene are forgotten.
    std::erase_if(dressed_, [](const auto& entry) { return !engine::Object::IsAlive(entry.first); });

    const std::vector<engine::Template>& models = worlds->worlds[current].listDna;
    for (engine::Transform* carrier : items->Spawned()) {
        auto stamp = std::find_if(dressed_.begin(), dressed_.end(),
                                  [carrier](const auto& entry) { return entry.first == carrier->id(); });
        // A carrier that waited in the pool while the world changed is dressed again too.
        const bool stale = stamp != dressed_.end() && stamp->second != worldGeneration_;
        if (!rebuild && !stale && carrier->childCount() > 0) continue;  // a reused carrier keeps its model
        const DNA* dna = carrier->gameObject().GetComponent<DNA>();
        const int kind = dna ? static_cast<int>(dna->type) : -1;
        // A carrier without DNA, or of a kind this world has no model for, is logged and left as
        // it is, with no new stamp, so it is not taken for dressed.
        if (kind < 0 || kind >= static_cast<int>(models.size()) || !models[kind]) {
            engine::Log::Error("SpawnManager: world {} has no DNA model for '{}' (kind {}).", current,
                               carrier->gameObject().name(), kind);
            continue;
        }
        for (engine::Transform* child : carrier->children()) engine::Destroy(child->gameObject());
        engine::GameObject& model =
            engine::Instantiate(models[kind], static_cast<engine::Transform*>(nullptr));
        model.transform().SetParent(carrier, true);
        // Set after parenting, because a local position is measured from the parent; the model
        // thus sits on the carrier's origin.
        model.transform().SetLocalPosition(engine::Vec3::zero);
        // `stamp` is still valid here, since nothing was added to dressed_ after the search; the
        // emplace_back may move the entries, so the iterator must not be used after it.
        if (stamp != dressed_.end())
            stamp->second = worldGeneration_;
        else
            dressed_.emplace_back(carrier->id(), worldGeneration_);
    }
    worlds->needToUpdate = false;
}

}  // namespace ovorun
