// The boss and its two models. Each model is a ragdoll chain: the model's first
// child is a hip pivot whose first child, the pelvis, is the part the kick hits
// and the cameras follow; the chest and head (the pelvis's siblings) hang on it
// by joints, so the body tumbles as one when it goes limp. The normal model wears a random kind's parts
// (its CharacterShape); the rainbow model has its own fixed, glowing colours.

#include <array>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "game/content/EndOfRoad.h"
#include "game/content/MonsterLook.h"
#include "game/content/SceneBuild.h"
#include "game/level/boss/EnemyController.h"
#include "game/level/boss/EnemyFX.h"
#include "game/level/boss/EnemyPhysic.h"
#include "game/player/CharacterShape.h"
#include "game/player/CharacterType.h"

namespace ovorun {

namespace {

using content::Child;
using content::Colored;
using engine::GameObject;
using engine::Vector3;

constexpr float kBossScale = 2.2f;
constexpr int kBossHp = 40;
constexpr int kBossAttackDamage = 2;
// Heavy enough that the kicks a run can give land across the zone, from its first block to its last.
constexpr float kPelvisMass = 18.0f;
constexpr float kLimbMass = 6.0f;

std::shared_ptr<const engine::AnimatorController> BossController() {
    static const auto controller = [] {
        engine::AnimatorController c;
        c.name = "Boss";
        c.parameters = {
            engine::AnimatorParameter::Trigger(CharacterAnim::Attack),
            engine::AnimatorParameter::Trigger(CharacterAnim::TakeDamage),
            engine::AnimatorParameter::Trigger(EnemyAnim::TakeHit),
            engine::AnimatorParameter::Bool(CharacterAnim::Death, false),
        };
        c.states = {engine::AnimatorState{.name = "Idle"}};
        return std::make_shared<const engine::AnimatorController>(std::move(c));
    }();
    return controller;
}

engine::Rigidbody& Limb(GameObject& go, float mass, float radius) {
    go.AddComponent<engine::SphereCollider>(radius);
    auto& body = go.AddComponent<engine::Rigidbody>();
    body.SetMass(mass);
    body.SetIsKinematic(true);
    return body;
}

void Hang(GameObject& limb, engine::Rigidbody& on) {
    auto& joint = limb.AddComponent<engine::CharacterJoint>();
    joint.SetConnectedBody(&on);
    joint.SetSwingLimits(40.0f, 40.0f);
}

// An attack or head effect: streaming sparks, switched on and off by the boss.
GameObject& Burst(GameObject& parent, const char* name, const engine::Color& color, const Vector3& at) {
    engine::ParticleSystem& fx = content::Effect(parent, name, color, true, 0, at);
    fx.main.playOnAwake = true;
    fx.gameObject().SetActive(false);
    return fx.gameObject();
}

// The model under `boss`: the ragdoll chain, the parts and the effects.
GameObject& Model(GameObject& boss, const std::string& name, bool rainbow, engine::Ref<EnemyFX>& fxOut) {
    GameObject& model = Child(boss, name);
    model.transform().SetLocalScale(Vector3(kBossScale));
    // Face the runner: the boss object is turned a quarter to the road's right.
    model.transform().SetLocalRotation(engine::Quat::Euler(0.0f, -90.0f, 0.0f));
    model.AddComponent<engine::Animator>(BossController());

    GameObject& hips = Child(model, "Hips");
    GameObject& pelvis = Child(hips, "Pelvis", {0.0f, 0.6f, 0.0f});
    engine::Rigidbody& pelvisBody = Limb(pelvis, kPelvisMass, 0.45f);
    auto& physic = pelvis.AddComponent<EnemyPhysic>();
    physic.rigid = pelvisBody;
    physic.wrapper = model.transform();
    // The limbs are the pelvis's siblings, not its children: a dynamic body must not ride on another.
    GameObject& chest = Child(hips, "Chest", {0.0f, 1.2f, 0.0f});
    engine::Rigidbody& chestBody = Limb(chest, kLimbMass, 0.4f);
    Hang(chest, pelvisBody);
    GameObject& head = Child(hips, "HeadBone", {0.0f, 2.1f, 0.0f});
    Limb(head, kLimbMass, 0.3f);
    Hang(head, chestBody);

    // Legs hang from the pelvis, the rest of the body from the chest.
    GameObject& lower = Child(pelvis, "Legs", {0.0f, -0.6f, 0.0f});
    GameObject& upper = Child(chest, "Upper", {0.0f, -1.2f, 0.0f});
    const content::MonsterRig rig = content::MakeRig(lower, &upper);
    if (rainbow) {
        const std::array<engine::Color, 6> bands = {
            engine::Color::FromBytes(230, 60, 60), engine::Color::FromBytes(240, 150, 40),
            engine::Color::FromBytes(240, 220, 60), engine::Color::FromBytes(70, 190, 90),
            engine::Color::FromBytes(60, 120, 230), engine::Color::FromBytes(150, 70, 200)};
        const Shape parts = content::MakeShape("Rainbow", Colored("Rainbow", bands[0]), rig);
        // Each part its own glowing band, so the rainbow boss reads from afar.
        size_t band = 0;
        for (const engine::Ref<GameObject>* part :
             {&parts.leftLeg, &parts.rightLeg, &parts.leftArm, &parts.rightArm, &parts.body, &parts.head}) {
            auto look = Colored("Rainbow band", bands[band++]);
            look->SetEmission(0.35f);
            if (auto* renderer = (*part)->GetComponent<engine::MeshRenderer>()) renderer->SetSharedMaterial(look);
        }
    } else {
        // Every kind's parts start hidden: the boss's start shows one part of each slot.
        auto& shape = model.AddComponent<CharacterShape>();
        for (int k = 0; k < kCharacterKinds; ++k) {
            shape.characters.push_back(
                content::MakeShape(std::string(ToString(static_cast<CharacterType>(k))), content::KindMaterial(k), rig));
            content::ShowShape(shape.characters.back(), false);
        }
        shape.defaultShape = content::MakeShape("Boss", content::CharacterLook(Colored("Boss", 90, 90, 100)), rig);
        content::ShowShape(shape.defaultShape, false);
    }

    GameObject& effects = Child(boss, name + " FX");
    auto& fx = effects.AddComponent<EnemyFX>();
    fx.headFx = Burst(effects, "Head FX", engine::Color::FromBytes(255, 240, 120), {0.0f, 4.0f, 0.0f});
    fx.leftFx = Burst(effects, "Left FX", engine::Color::FromBytes(255, 90, 40), {0.0f, 2.0f, -2.0f});
    fx.rightFx = Burst(effects, "Right FX", engine::Color::FromBytes(255, 90, 40), {0.0f, 2.0f, 2.0f});
    fxOut = fx;
    return model;
}

}  // namespace

EnemyController& BuildBossArena(engine::Scene& scene, const Vector3& at, float roadYaw) {
    GameObject& boss = scene.CreateGameObject("Boss");
    boss.transform().SetPositionAndRotation(at, engine::Quat::Euler(0.0f, roadYaw + 90.0f, 0.0f));
    // The models are built before the controller, whose start picks one of them.
    engine::Ref<EnemyFX> meFx, rainbowFx;
    GameObject& normal = Model(boss, "Boss Normal", false, meFx);
    GameObject& rainbow = Model(boss, "Boss Rainbow", true, rainbowFx);
    auto& enemy = boss.AddComponent<EnemyController>();
    enemy.hp = kBossHp;
    enemy.attackDamage = kBossAttackDamage;
    enemy._playerPower = 40.0f;
    enemy._recommendPlayerPower = 40;
    enemy.normalMe = normal;
    enemy.rainbowBlue = rainbow;
    enemy.meFx = meFx;
    enemy.rainbowFx = rainbowFx;
    enemy.enemyShape = normal.GetComponent<CharacterShape>();
    return enemy;
}

}  // namespace ovorun
