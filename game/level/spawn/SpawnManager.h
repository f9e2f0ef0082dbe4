#pragma once
// Furnishes the road of the current level each time a run is prepared (PrePlay):
// the four gates, the rows of DNA pieces, two coin sets, the tier obstacles, the
// special obstacle and detour road, the milestone objects of late levels and at
// most one key, all from the engine's named pools (LevelPools.h) and decided
// afresh from the saved level number and the engine's random source. It also
// plays the short pickup and hit effects the runner's contacts announce, and
// empties every level pool when the run reaches the end of the road.
//
// Road geometry: block b of the map's road list gives P(b) (its position), F(b)
// (its forward) and R(b) (its right); the roles of the blocks follow from their
// index (gates on 4, 8, 12, 16; DNA sets on 3, 7, 11, ...; obstacle slots on 2,
// 6, 10, 14; coins on 5 and 13). The road needs at least 19 blocks; a shorter one
// gets what fits, with a warning. Lengths are world units.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"
#include "game/core/EventParam.h"
#include "game/core/Singleton.h"
#include "game/player/CharacterType.h"

namespace engine {
class SpawnPool;
class Transform;
}  // namespace engine

namespace ovorun {

class SpawnManager : public Singleton<SpawnManager> {
public:
    static constexpr const char* TypeName() { return "SpawnManager"; }

    int itemPerSet = 3;     // DNA pieces in one row of a DNA set (the scene sets it)
    int coinPerSet = 5;     // coins in one row of a coin set (the scene sets it)
    float offsetY = 2.0f;   // height of DNA pieces and coins above a block's origin
    float offsetZ = 20.0f;  // length unit of a road block; forward offsets are fractions of it
    std::vector<engine::Ref<engine::GameObject>> roads;  // the map's blocks, copied at Init
    static constexpr int MaxObstacle = 4;                // tier obstacles per level
    // The current level offers DNA of a kind whose egg is not opened yet (levels 5, 10, 15, ...).
    bool warningToPlayer = false;
    std::vector<engine::Ref<engine::Transform>> listCoin;   // this level's coins, in placement order
    std::vector<engine::Ref<engine::GameObject>> spawnNew;  // destroyed at the next Init
    bool isSpawnTier4 = false;
    int spawnTier4time = 0;          // DNA sets considered for a "Tier 4" object this level
    std::vector<int> _listPortSide;  // side (-1 or +1) of each gate, in road order

    // Lays out the level; runs on entering PrePlay.
    void Init();
    // Despawns every instance of the level pools, in LevelPools::ClearOrder, and ends
    // the running effects. At the end of the road, and by the play screen before a reload.
    void ClearPool();

    // The steps of Init, in the order it runs them (callable alone by tools and tests).
    void Spawn();
    void SpawnPort(int b);
    void SpawnItem(int b);
    void ActiveSpecialRoad();
    void SpawnTier5(int b, int side);
    void SpawnRandomObstacle();
    void SpawnCoinRestrict();
    void SpawnCoin(int b);
    void RemoveCoin();
    void SpawnKey();
    void UpdateWorld();

    // Listeners.
    void OnStateChanged(const EventParam& payload);
    void ClearPoolObject(const EventParam& payload);
    void ClaimCoinHandler(const EventParam& payload);
    void ClaimKeyHandler(const EventParam& payload);
    void GetBonusHandler(const EventParam& payload);
    void GameOverHandler(const EventParam& payload);
    void PassingPortHandler(const EventParam& payload);
    void ClaimItemHandler(const EventParam& payload);
    void HitObstacleHandler(const EventParam& payload);

    // The timed effects (1 s for coin, key and gate; 2 s for the bonus splash).
    engine::Routine RoutineClaimCoinHandler(engine::Ref<engine::Transform> coin);
    engine::Routine RoutineClaimKeyHandler(engine::Ref<engine::Transform> key);
    engine::Routine FxPassingPortDelay(engine::Vector3 position);
    engine::Routine RoutineGetBonusHandler(engine::Ref<engine::Transform> enemy, std::string_view effect);

    // The singleton's step, then the listeners (not for a discarded copy).
    void Awake() override;
    void OnDestroy() override;

private:
    struct Block {
        engine::Vector3 position;
        engine::Vector3 forward;
        engine::Vector3 right;
        engine::Quaternion facing;
        int index = -1;  // on the road, for the record of what was placed
    };

    // Block b when it exists (and, if asked, is tagged "Road").
    bool BlockAt(int b, bool mustBeRoad, Block& out) const;
    int NearestBlock(const engine::Vector3& at) const;
    int Level() const;
    // The pool of that name; null (logged) when the scene lacks it.
    static engine::SpawnPool* Pool(std::string_view name);
    // The random ordinal in [lo, hi) capped at the pool's template count; -1 (logged) for an empty pool.
    static int DrawTemplate(engine::SpawnPool& pool, int lo, int hi);
    void PlaceObstacle(engine::SpawnPool& pool, int tier, int ordinal, const Block& slot, int side);
    void SetModule(const engine::Ref<engine::GameObject>& module, bool on);
    bool ModuleOn(const engine::Ref<engine::GameObject>& module) const;
    bool PortSide(int gate, int& side) const;
    // The first "Items" template whose kind is not an opened egg, else 0.
    int FirstUnopenedItem(engine::SpawnPool& items);
    bool ItemType(engine::SpawnPool& items, int ordinal, CharacterType& type);
    static engine::Ref<engine::Transform> SpawnEffect(std::string_view name, const engine::Vector3& at);
    static void DespawnEffect(const engine::Ref<engine::Transform>& effect);
    // The splash the bonus landing makes in the current environment; empty for none.
    static std::string_view BonusSplash();

    // DNA kind of each "Items" template met so far, by template name: a template is a
    // recipe, so its kind is learnt from an instance once.
    std::vector<std::pair<std::string, CharacterType>> itemTypes_;
    // Which world change each dressed carrier's model belongs to (counted by UpdateWorld).
    std::vector<std::pair<engine::ObjectId, int>> dressed_;
    int worldGeneration_ = 0;
    bool listening_ = false;
};

}  // namespace ovorun
