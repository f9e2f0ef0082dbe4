#pragma once
// A small stand-in for the gameplay scene, enough to lay out a level: a map of
// N road blocks tagged "Road" (each with its two rendered halves at 0/0/0 and
// 1/0/0), start and end markers, the module and both detour modules, three road
// skins; the level pools filled with plain named templates (tags as the runner
// reads them, DNA carriers of known kinds, one crossing obstacle); a world whose
// DNA models are named after their kind; the game manager and level spawning.
// Header only and free of gtest, so benchmarks build the same scene.
//
// The road runs along world +X from (100, 0, 50): block b sits at
// origin + F * spacing * b with F = +X and R = -Z, so a mix-up of world and block
// axes shows. Every pooled root carries a PoolMember naming its pool and template
// ordinal; despawns are written to `despawns` in the order they happen.

#include <fmt/format.h>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Math.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/pool/PoolManager.h"
#include "engine/pool/SpawnPool.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameManager.h"
#include "game/flow/WorldManager.h"
#include "game/level/map/Map.h"
#include "game/level/obstacles/MoveForward.h"
#include "game/level/spawn/LevelPools.h"
#include "game/level/spawn/SpawnManager.h"
#include "game/player/CharacterType.h"
#include "game/player/DNA.h"

namespace leveltest {

// Marks a pooled root: which pool and template it came from; logs its despawns.
class PoolMember : public engine::Component {
public:
    std::string pool;
    int ordinal = 0;
    std::vector<std::string>* despawns = nullptr;

    void OnDespawned() override {
        if (despawns) despawns->push_back(pool);
    }
};

struct LevelSceneOptions {
    int blocks = 19;
    float spacing = 20.0f;
    int itemPerSet = 3;
    int coinPerSet = 8;
    // Kinds of the "Items" templates, in pool order.
    std::vector<ovorun::CharacterType> itemKinds = {
        ovorun::CharacterType::Dino,  ovorun::CharacterType::Gozilla, ovorun::CharacterType::Guardian,
        ovorun::CharacterType::Mommy, ovorun::CharacterType::Mutant,  ovorun::CharacterType::Giant};
    int tier1 = 8, tier2 = 6, tier3 = 8, tier4 = 3, tier5 = 2, keys = 2;
    // Ordinals with the "SpecialObstacle" tag, and the "Tier 1" crossing obstacle.
    int specialTier1 = 1, specialTier2 = 2, specialTier3 = 3;
    int crossingTier1 = 2;
};

class LevelScene {
public:
    static constexpr engine::Vector3 kOrigin{100.0f, 0.0f, 50.0f};
    static constexpr engine::Vector3 kForward{1.0f, 0.0f, 0.0f};
    static constexpr engine::Vector3 kRight{0.0f, 0.0f, -1.0f};

    explicit LevelScene(LevelSceneOptions opts = {}) : options(std::move(opts)) {
        for (int i = 0; i < 3; ++i) {
            roadSkins.push_back(std::make_shared<engine::Material>("Road " + std::to_string(i)));
            moduleSkins.push_back(std::make_shared<engine::Material>("Module " + std::to_string(i)));
            bridgeSkins.push_back(std::make_shared<engine::Material>("Bridge " + std::to_string(i)));
        }
        gameManager = &engine::GameObject::Create("GameManager").AddComponent<ovorun::GameManager>();
        ovorun::GameManager::Instance();
        BuildWorlds();
        BuildPools();
        map = engine::Instantiate(MapTemplate(), kOrigin, engine::Quat::LookRotation(kForward))
                  .GetComponent<ovorun::Map>();
        spawn = &engine::GameObject::Create("SpawnManager").AddComponent<ovorun::SpawnManager>();
        spawn->itemPerSet = options.itemPerSet;
        spawn->coinPerSet = options.coinPerSet;
    }

    // ---- Road geometry as the fixture laid it out ----
    engine::Vector3 P(int b) const { return kOrigin + kForward * (options.spacing * static_cast<float>(b)); }
    // An instance's place relative to block b: (along F, across R, height).
    engine::Vector3 Local(int b, const engine::Vector3& world) const {
        const engine::Vector3 d = world - P(b);
        return {engine::Vec3::Dot(d, kForward), engine::Vec3::Dot(d, kRight), d.y};
    }
    // The block whose origin is nearest along the road.
    int NearestBlock(const engine::Vector3& world) const {
        const float along = engine::Vec3::Dot(world - kOrigin, kForward) / options.spacing;
        return static_cast<int>(std::lround(along));
    }

    // ---- Pools ----
    static engine::SpawnPool& Pool(std::string_view name) {
        return *engine::Engine::Current().pools().GetPool(name);
    }
    static std::vector<engine::Transform*> Spawned(std::string_view name) { return Pool(name).Spawned(); }
    static const PoolMember& Member(const engine::Transform& t) {
        return *t.gameObject().GetComponent<PoolMember>();
    }
    int Level() const { return gameManager->Data.User.Level; }
    void SetLevel(int level) { gameManager->Data.User.Level = level; }

    LevelSceneOptions options;
    std::vector<std::shared_ptr<engine::Material>> roadSkins, moduleSkins, bridgeSkins;
    std::vector<std::string> despawns;
    ovorun::GameManager* gameManager = nullptr;
    ovorun::WorldManager* worldManager = nullptr;
    ovorun::Map* map = nullptr;
    ovorun::SpawnManager* spawn = nullptr;

private:
    static engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
        return engine::GameObject::Create(name, &parent.transform());
    }
    // A piece shown by a renderer at child path 0/0/0 and one at 1/0/0.
    static void TwoHalves(engine::GameObject& piece, const std::shared_ptr<engine::Material>& look) {
        for (const char* half : {"Left", "Right"}) {
            engine::GameObject& mesh = Child(Child(Child(piece, half), "Mesh"), "Renderer");
            mesh.AddComponent<engine::MeshRenderer>(look);
        }
    }

    // Built in the map's own space (F = local +Z, R = local +X); Instantiate turns it onto the road.
    engine::Template MapTemplate() {
        return engine::Template("Map", [this](engine::GameObject& root) {
            const auto along = [this](float blocks) {
                return engine::Vector3(0.0f, 0.0f, options.spacing * blocks);
            };
            auto& mapComponent = root.AddComponent<ovorun::Map>();
            engine::GameObject& start = Child(root, "StartPoint");
            mapComponent.startPoint = start;
            for (int b = 0; b < options.blocks; ++b) {
                engine::GameObject& block = Child(root, "Block " + std::to_string(b));
                block.SetTag("Road");
                block.transform().SetLocalPosition(along(static_cast<float>(b)));
                TwoHalves(block, nullptr);
            }
            engine::GameObject& module = Child(root, "Module");
            Child(Child(module, "Body"), "Mesh").AddComponent<engine::MeshRenderer>();
            mapComponent.module = module;
            engine::GameObject& a1 = Child(root, "ModuleA1");
            engine::GameObject& a2 = Child(root, "ModuleA2");
            TwoHalves(a1, nullptr);
            TwoHalves(a2, nullptr);
            a1.transform().SetLocalPosition(along(5.0f) + engine::Vector3(12.0f, 0.0f, 0.0f));
            a2.transform().SetLocalPosition(along(13.0f) + engine::Vector3(12.0f, 0.0f, 0.0f));
            mapComponent.moduleA1 = a1;
            mapComponent.moduleA2 = a2;
            engine::GameObject& end = Child(root, "EndPoint");
            end.transform().SetLocalPosition(along(static_cast<float>(options.blocks)));
            mapComponent.endPoint = end;
            mapComponent.roadMats = roadSkins;
            mapComponent.moduleMats = moduleSkins;
            mapComponent.bridgeMats = bridgeSkins;
        });
    }

    // A template named `name` for `pool`: a root with the given tag and a PoolMember.
    engine::Template Plain(const std::string& pool, const std::string& name, int ordinal, std::string tag,
                           engine::TemplateBuild extra = {}) {
        return engine::Template(name, [this, pool, ordinal, tag, extra](engine::GameObject& root) {
            root.SetTag(tag);
            auto& member = root.AddComponent<PoolMember>();
            member.pool = pool;
            member.ordinal = ordinal;
            member.despawns = &despawns;
            if (extra) extra(root);
        });
    }

    void Fill(std::string_view poolName, const std::string& prefix, int count, int special, int crossing) {
        engine::SpawnPool& pool = engine::Engine::Current().pools().CreatePool(poolName);
        const std::string name(poolName);
        for (int i = 0; i < count; ++i) {
            engine::TemplateBuild ram;
            if (i == crossing)
                ram = [](engine::GameObject& root) {
                    engine::GameObject& child = Child(root, "Ram");
                    auto& mover = child.AddComponent<ovorun::MoveForward>();
                    mover.trap = Child(child, "Part");
                    mover.startPos = Child(child, "From");
                    mover.endPos = Child(child, "To");
                    mover.endPos->transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
                };
            pool.AddTemplate(Plain(name, prefix + std::to_string(i), i,
                                   i == special ? "SpecialObstacle" : "Untagged", ram));
        }
    }

    void BuildPools() {
        using namespace ovorun;
        engine::PoolManager& pools = engine::Engine::Current().pools();
        const std::string coins(LevelPools::Coins), doors(LevelPools::Doors), items(LevelPools::Items),
            key(LevelPools::Key), vfx(LevelPools::VFX);
        pools.CreatePool(coins).AddTemplate(Plain(coins, std::string(LevelPools::Coin), 0, "Coin"));
        pools.CreatePool(doors).AddTemplate(Plain(doors, std::string(LevelPools::Portal), 0, "Port"));
        Fill(LevelPools::Tier1, "T1-", options.tier1, options.specialTier1, options.crossingTier1);
        Fill(LevelPools::Tier2, "T2-", options.tier2, options.specialTier2, -1);
        Fill(LevelPools::Tier3, "T3-", options.tier3, options.specialTier3, -1);
        Fill(LevelPools::Tier4, "T4-", options.tier4, -1, -1);
        Fill(LevelPools::Tier5, "T5-", options.tier5, -1, -1);
        engine::SpawnPool& itemPool = pools.CreatePool(items);
        for (size_t i = 0; i < options.itemKinds.size(); ++i) {
            const CharacterType kind = options.itemKinds[i];
            itemPool.AddTemplate(
                Plain(items, "Item " + std::to_string(i), static_cast<int>(i), "Item",
                      [kind](engine::GameObject& root) { root.AddComponent<DNA>().type = kind; }));
        }
        engine::SpawnPool& keyPool = pools.CreatePool(key);
        for (int i = 0; i < options.keys; ++i)
            keyPool.AddTemplate(Plain(key, "Key " + std::to_string(i), i, "Key"));
        engine::SpawnPool& vfxPool = pools.CreatePool(vfx);
        int n = 0;
        for (std::string_view effect :
             {LevelPools::Upgrade, LevelPools::Shield, LevelPools::HitSmoke, LevelPools::Confetti,
              LevelPools::CoinSplash, LevelPools::WaterSplash, LevelPools::FrostBurst, LevelPools::DustPoof})
            vfxPool.AddTemplate(Plain(vfx, std::string(effect), n++, "Untagged"));
    }

    // Two worlds whose DNA models are named "W<world> Model <kind>".
    void BuildWorlds() {
        worldManager = &engine::GameObject::Create("WorldManager").AddComponent<ovorun::WorldManager>();
        for (int w = 0; w < 2; ++w) {
            ovorun::World_SO world;
            for (int kind = 0; kind < ovorun::kCharacterKinds; ++kind)
                world.listDna.emplace_back(
                    fmt::format("W{} Model {}", w,
                                ovorun::ToString(static_cast<ovorun::CharacterType>(kind))),
                    [](engine::GameObject&) {});
            worldManager->worlds.push_back(std::move(world));
        }
    }
};

}  // namespace leveltest
