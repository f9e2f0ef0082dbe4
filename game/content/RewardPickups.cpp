/*
 * Sets three pickups side by side across one road block and builds the preview object that knows
 * them. BuildRewardPickups takes the block's place and heading from GameplayRoad, makes one pickup
 * for each entry of kLanes, then gives ItemPreview the pickups and the models of all three item
 * types. A new lane would also need its model list there.
 */
#include "game/content/RewardPickups.h"

#include <array>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Math.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "game/content/GameplayScene.h"
#include "game/content/ItemModels.h"
#include "game/content/SceneBuild.h"
#include "game/level/obstacles/AutoRotate.h"
#include "game/meta/ItemCatalog.h"
#include "game/meta/ItemPreview.h"
#include "game/meta/RandomItemReward.h"

namespace ovorun::content {

namespace {

using engine::GameObject;
using engine::Vector3;

struct Lane {
    ItemType type;
    float x;           // from the centre line
    float modelScale;  // so each kind's model reads at the pickup's size (about 1.4 units)
};

// Three triggers 3.4 wide leave gaps of 0.6 between them: narrower than the runner.
constexpr std::array<Lane, 3> kLanes{{
    {ItemType::Hat, -4.0f, 2.5f},
    {ItemType::Wing, 0.0f, 1.1f},
    {ItemType::Pet, 4.0f, 2.5f},
}};
constexpr Vector3 kTriggerSize{3.4f, 3.0f, 1.0f};
constexpr float kDisplayHeight = 1.1f;
constexpr float kSpinSpeed = 90.0f;  // degrees a second

// A model's index in the list is its item number, so the order must not change.
std::vector<engine::Template> Models(ItemType type) {
    std::vector<engine::Template> models;
    for (int n = 0; n < ItemCatalog::Count(type); ++n) models.push_back(ItemModel(type, n));
    return models;
}

}  // namespace

void BuildRewardPickups(engine::Scene& scene) {
    const float b = static_cast<float>(kRewardPickupBlock);
    const Vector3 centre = GameplayRoad::Block(b);
    const engine::Quaternion heading = GameplayRoad::Heading(b);
    auto glow = Colored("Reward glow", 255, 215, 90);
    glow->SetEmission(0.6f);

    // One build, so the preview wakes with its list and the models set.
    engine::Engine& engine = engine::Engine::Current();
    // Has to be paired with EndBuild, so an early return must not be added in between.
    engine.BeginBuild();
    std::vector<engine::Ref<GameObject>> pickups;
    for (const Lane& lane : kLanes) {
        GameObject& pickup = scene.CreateGameObject("Reward " + std::string(ItemCatalog::Name(lane.type)));
        // The offset is turned by the heading before it is added, so the row stays square to the
        // road whichever way the block faces.
        pickup.transform().SetPositionAndRotation(centre + heading * Vector3(lane.x, 0.0f, 0.0f), heading);
        // Raised by half its height of 3, so the trigger stands on the road.
        Box(pickup, kTriggerSize, {0.0f, kTriggerSize.y / 2.0f, 0.0f}, true);
        Visual(pickup, "Base", engine::Primitives::Cylinder(24), glow, {0.0f, 0.05f, 0.0f}, {1.6f, 0.05f, 1.6f});
        // Last child, where the model turns.
        GameObject& display = Child(pickup, "Display", {0.0f, kDisplayHeight, 0.0f});
        // Only the display turns, once every 4 seconds; the trigger and the base keep still.
        auto& spin = display.AddComponent<AutoRotate>();
        spin.Axis = RotateAxis::Y;
        spin.Speed = kSpinSpeed;
        auto& reward = pickup.AddComponent<RandomItemReward>();
        reward.type = lane.type;
        reward.display = display.transform();
        reward.modelScale = lane.modelScale;
        reward.block = kRewardPickupBlock;
        pickups.emplace_back(pickup);
    }

    GameObject& previewObject = scene.CreateGameObject("ItemPreview");
    auto& preview = previewObject.AddComponent<ItemPreview>();
    preview.listHat = Models(ItemType::Hat);
    preview.listWing = Models(ItemType::Wing);
    preview.listPet = Models(ItemType::Pet);
    // Moved, so the local list must not be read after this.
    preview.rewardItemList = std::move(pickups);
    engine.EndBuild();
}

}  // namespace ovorun::content
