// The bonus zone: contiguous numbered blocks over the water, laid along the
// road's heading from the arena's edge. Each block is a solid slab, a low
// landing trigger tagged "Bonus" (low, so the body only meets it coming down)
// and an upright label (under the trigger) facing the arena. The first block is long enough to
// catch the weakest kick and the last runs on far, so every landing finds a block.

#include <array>
#include <memory>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Template.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "engine/render/TextMesh.h"
#include "game/content/EndOfRoad.h"
#include "game/content/SceneBuild.h"
#include "game/level/bonus/Bonus.h"
#include "game/level/bonus/BonusController.h"
#include "game/level/boss/EnemyPhysic.h"

namespace ovorun {

namespace {

using content::Child;
using content::Colored;
using engine::GameObject;
using engine::Vector3;

constexpr float kWidth = 14.0f;
constexpr float kLandingHeight = 2.0f;
// A kick too weak to leave the arena drops the body on the arena floor, which pays the first
// block's value. Its landing layer is thinner than the standing boss is high off the floor, so
// only the fallen body meets it.
constexpr float kArenaLength = 24.0f;
constexpr float kArenaLandingHeight = 0.25f;

struct ZoneBlock {
    int value;
    float length;
};
// Values rise with distance; lengths are tuned so weak runs stop on the first blocks and only
// strong, well-charged kicks reach the far ones.
constexpr std::array<ZoneBlock, 12> kBlocks = {{{100, 26.0f},
                                                {150, 16.0f},
                                                {200, 16.0f},
                                                {250, 16.0f},
                                                {300, 18.0f},
                                                {400, 18.0f},
                                                {500, 20.0f},
                                                {650, 22.0f},
                                                {800, 24.0f},
                                                {1000, 26.0f},
                                                {1250, 30.0f},
                                                {1500, 900.0f}}};  // runs on far enough to catch any kick

engine::TextMesh& Label(GameObject& parent, const std::string& text, float size, const Vector3& at) {
    GameObject& go = Child(parent, "Label", at);
    auto& label = go.AddComponent<engine::TextMesh>(text);
    label.characterSize = size;
    label.anchor = engine::TextAnchor::MiddleCenter;
    label.alignment = engine::TextAlignment::Center;
    label.color = engine::Color::white;
    return label;
}

engine::Template BestScoreMarker() {
    auto pole = Colored("Best pole", 240, 240, 240);
    auto flag = Colored("Best flag", 250, 60, 90);
    flag->SetEmission(0.3f);
    return engine::Template("BestScore", [pole, flag](GameObject& root) {
        content::Visual(root, "Pole", engine::Primitives::Cylinder(), pole, {0.0f, -1.0f, 0.0f}, {0.2f, 3.0f, 0.2f});
        content::Visual(root, "Flag", nullptr, flag, {0.0f, 1.4f, 0.9f}, {0.1f, 1.0f, 1.8f});
        Label(root, "BEST", 0.8f, {0.0f, 2.6f, 0.0f});
    });
}

engine::Template ZoneCheckpoint() {
    auto ring = Colored("Zone checkpoint", 255, 255, 255);
    return engine::Template("ZoneCheckpoint", [ring](GameObject& root) {
        content::Visual(root, "Arch", nullptr, ring, {0.0f, 4.0f, 0.0f}, {kWidth, 0.4f, 0.4f});
    });
}

}  // namespace

void BuildBonusZone(engine::Scene& scene, const Vector3& start, float roadYaw) {
    GameObject& zoneObject = scene.CreateGameObject("Bonus");
    zoneObject.transform().SetPositionAndRotation(start, engine::Quat::Euler(0.0f, roadYaw, 0.0f));
    auto& zone = zoneObject.AddComponent<Bonus>();
    zone.bestScoreObj = BestScoreMarker();
    zone.checkpointPrefab = ZoneCheckpoint();
    zone.startPoint = Child(zoneObject, "StartPoint");

    const std::array<std::shared_ptr<engine::Material>, 2> tones = {Colored("Bonus block", 235, 235, 240),
                                                                     Colored("Bonus block dark", 200, 205, 215)};
    float s = 0.0f;
    for (size_t i = 0; i < kBlocks.size(); ++i) {
        const ZoneBlock& row = kBlocks[i];
        GameObject& block = Child(zoneObject, "Bonus " + std::to_string(row.value), {0.0f, 0.0f, s + row.length / 2.0f});
        content::Visual(block, "Slab", nullptr, tones[i % 2], {0.0f, -0.5f, 0.0f}, {kWidth, 1.0f, row.length - 0.4f});
        content::Box(block, {kWidth, 1.0f, row.length}, {0.0f, -0.5f, 0.0f});
        GameObject& landing = Child(block, "Landing");
        landing.SetTag(EnemyPhysic::kBonusTag);
        content::Box(landing, {kWidth, kLandingHeight, row.length}, {0.0f, kLandingHeight / 2.0f, 0.0f}, true);
        // Under the landing trigger, where the boss's body reads it; upright at the block's near
        // edge, readable from the arena.
        Label(landing, std::to_string(row.value), 2.5f, {0.0f, 1.6f, -row.length / 2.0f + 1.0f});

        // Warm to hot as the values rise.
        const float t = static_cast<float>(i) / static_cast<float>(kBlocks.size() - 1);
        auto lit = Colored("Bonus lit " + std::to_string(row.value),
                           engine::Color(1.0f, 0.85f - 0.6f * t, 0.2f + 0.5f * t * t, 1.0f));
        lit->SetEmission(0.4f);
        zone.bonusPoints.emplace_back(block);
        zone.bonusColors.push_back(std::move(lit));
        s += row.length;
    }

    GameObject& arenaLanding = Child(zoneObject, "Arena landing", {0.0f, 0.0f, -kArenaLength / 2.0f});
    arenaLanding.SetTag(EnemyPhysic::kBonusTag);
    content::Box(arenaLanding, {kWidth + 10.0f, kArenaLandingHeight, kArenaLength},
                 {0.0f, kArenaLandingHeight / 2.0f, 0.0f}, true);
    GameObject& arenaValue = Child(arenaLanding, "Value");
    arenaValue.AddComponent<engine::TextMesh>(std::to_string(kBlocks[0].value));
    arenaValue.SetActive(false);  // read by the body, not shown

    // Buoys along the zone and a sandbank beside it: seen only once the fight is over.
    auto& controller = zoneObject.AddComponent<BonusController>();
    GameObject& scenery = Child(zoneObject, "Bonus scenery");
    auto buoy = Colored("Buoy", 250, 120, 30);
    for (int k = 0; k < 8; ++k)
        for (float side : {-1.0f, 1.0f})
            content::Visual(scenery, "Buoy", engine::Primitives::Sphere(), buoy,
                            {side * (kWidth / 2.0f + 2.0f), -0.3f, 12.0f + 30.0f * static_cast<float>(k)}, Vector3(1.2f));
    GameObject& island = Child(zoneObject, "Sandbank", {-40.0f, -0.8f, 120.0f});
    content::Visual(island, "Sand", engine::Primitives::Sphere(), Colored("Sand", 235, 215, 160), Vector3(0.0f),
                    {30.0f, 3.0f, 60.0f});
    controller.island = island;
    controller.bonus = scenery;
}

}  // namespace ovorun
