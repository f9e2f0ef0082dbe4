#include "game/content/CreatureItems.h"

#include <vector>

#include "engine/math/Math.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "game/content/ItemModels.h"
#include "game/content/MonsterLook.h"
#include "game/content/SceneBuild.h"
#include "game/meta/ItemCatalog.h"
#include "game/meta/ItemContainer.h"
#include "game/meta/PetContainer.h"
#include "game/meta/WingContainer.h"
#include "game/player/PartAnchor.h"

namespace ovorun::content {

namespace {

using engine::Vector3;

// The hat sinks this far into the head so it reads as worn, not balanced.
constexpr float kHatSink = -0.04f;
// Wings start between the shoulders, a little above the body pivot.
constexpr Vector3 kShoulders{0.0f, 0.2f, 0.0f};
// Beside the runner and a step behind, on the ground.
constexpr Vector3 kPetPlace{1.1f, 0.0f, -0.6f};

std::vector<engine::Template> Models(ItemType type) {
    std::vector<engine::Template> models;
    for (int n = 0; n < ItemCatalog::Count(type); ++n) models.push_back(ItemModel(type, n));
    return models;
}

}  // namespace

void HangCreatureItems(engine::GameObject& runner, const MonsterRig& pivots, engine::GameObject& egg) {
    engine::GameObject& hatPoint = Child(*pivots.head, "HatPoint");
    auto& onHead = hatPoint.AddComponent<PartAnchor>();
    onHead.parts = {pivots.head->transform()};
    onHead.gap = kHatSink;

    engine::GameObject& wingPoint = Child(*pivots.torso, "WingPoint", kShoulders);
    auto& onBack = wingPoint.AddComponent<PartAnchor>();
    onBack.parts = {pivots.torso->transform(), egg.transform()};
    onBack.origin = kShoulders;
    onBack.direction = {0.0f, 0.0f, -1.0f};
    onBack.rest = 0.3f;

    engine::GameObject& petPoint = Child(runner, "PetPoint", kPetPlace);

    auto& hats = runner.AddComponent<ItemContainer>();
    hats.hatItems = Models(ItemType::Hat);
    hats.mount = hatPoint.transform();
    auto& wings = runner.AddComponent<WingContainer>();
    wings.wingItems = Models(ItemType::Wing);
    wings.mount = wingPoint.transform();
    auto& pets = runner.AddComponent<PetContainer>();
    pets.petItems = Models(ItemType::Pet);
    pets.mount = petPoint.transform();
}

}  // namespace ovorun::content
