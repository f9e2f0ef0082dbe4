// The egg island: a round island off the road with ten nests in a half ring,
// one per kind in CharacterType order. Each nest holds the kind's egg (its
// shell is six pieces, so it bursts convincingly) and, hidden beside it, the
// kind's monster, which wakes with a hop when its egg is unlocked.

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "game/content/EndOfRoad.h"
#include "game/content/MonsterLook.h"
#include "game/content/SceneBuild.h"
#include "game/player/CharacterType.h"
#include "game/player/EggIsland.h"
#include "game/player/EggManager.h"

namespace ovorun {

namespace {

using content::Child;
using content::Colored;
using engine::GameObject;
using engine::Vector3;

constexpr float kRingRadius = 9.0f;

std::shared_ptr<const engine::AnimatorController> MonsterController() {
    static const auto controller = [] {
        engine::AnimatorController c;
        c.name = "Island monster";
        c.parameters = {engine::AnimatorParameter::Trigger(EggManager::Active)};
        // One hop of the rig (half a sine period over the state).
        const engine::PartMotion hop{.part = "Rig", .bob = Vector3(0.0f, 1.0f, 0.0f), .cycles = 0.5f};
        c.states = {engine::AnimatorState{.name = "Idle"},
                    engine::AnimatorState{.name = "Active", .length = 0.6f, .loop = false, .parts = {hop}}};
        c.transitions = {{.from = engine::AnimatorTransition::AnyState,
                          .to = "Active",
                          .conditions = {engine::AnimatorCondition::Trigger(EggManager::Active)}}};
        return std::make_shared<const engine::AnimatorController>(std::move(c));
    }();
    return controller;
}

// Six shell pieces around the egg's centre: two caps and four sides.
void Shell(GameObject& egg, const std::shared_ptr<engine::Material>& look) {
    const auto sphere = engine::Primitives::Sphere(12);
    content::Visual(egg, "Top", sphere, look, {0.0f, 0.55f, 0.0f}, {0.7f, 0.5f, 0.7f});
    content::Visual(egg, "Bottom", sphere, look, {0.0f, -0.45f, 0.0f}, {0.75f, 0.45f, 0.75f});
    for (int i = 0; i < 4; ++i) {
        const float a = static_cast<float>(i) * 1.5708f;
        content::Visual(egg, "Side", sphere, look, {0.3f * std::sin(a), 0.05f, 0.3f * std::cos(a)},
                        {0.55f, 0.9f, 0.55f});
    }
}

}  // namespace

engine::Transform& BuildEggIsland(engine::Scene& scene, const Vector3& at) {
    GameObject& island = scene.CreateGameObject("EggIsland");
    island.transform().SetPosition(at);
    island.AddComponent<EggIsland>();
    content::Visual(island, "Ground", engine::Primitives::Cylinder(32), Colored("Island grass", 110, 190, 90),
                    {0.0f, -1.0f, 0.0f}, {26.0f, 1.0f, 26.0f});
    content::Visual(island, "Beach", engine::Primitives::Cylinder(32), Colored("Island sand", 235, 215, 160),
                    {0.0f, -1.3f, 0.0f}, {30.0f, 1.0f, 30.0f});

    auto& eggs = island.AddComponent<EggManager>();
    for (int k = 0; k < kCharacterKinds; ++k) {
        const std::string kind(ToString(static_cast<CharacterType>(k)));
        const float a = -1.3f + 2.6f * static_cast<float>(k) / static_cast<float>(kCharacterKinds - 1);
        const Vector3 spot{kRingRadius * std::sin(a), 0.0f, kRingRadius * std::cos(a)};
        // The nest is the focus target: the egg's parent.
        GameObject& nest = Child(island, "Nest " + kind, spot);
        content::Visual(nest, "Straw", engine::Primitives::Cylinder(12), Colored("Straw", 200, 160, 80),
                        {0.0f, -0.05f, 0.0f}, {1.6f, 0.1f, 1.6f});
        GameObject& egg = Child(nest, "Egg " + kind, {0.0f, 0.9f, 0.0f});
        egg.SetTag("Egg");
        auto shell = content::CharacterLook(Colored(kind + " Egg", content::KindColor(k)));
        Shell(egg, shell);

        GameObject& monster = Child(island, "Monster " + kind, spot * 0.75f);
        monster.transform().SetLocalRotation(engine::Quat::Euler(0.0f, 180.0f + a * 57.2958f, 0.0f));
        monster.transform().SetLocalScale(Vector3(1.3f));
        monster.AddComponent<engine::Animator>(MonsterController());
        const content::MonsterRig rig = content::MakeRig(Child(monster, "Rig"));
        content::MakeShape(kind, content::KindMaterial(k), rig);
        monster.SetActive(false);

        eggs.listEggs.emplace_back(egg);
        eggs.listCharacters.emplace_back(monster);
    }
    return island.transform();
}

}  // namespace ovorun
