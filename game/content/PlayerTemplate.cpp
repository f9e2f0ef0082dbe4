/*
 * Builds the runner's whole object tree in code and wraps the building in a template.
 * PlayerTemplate makes the materials, and each instantiation runs BuildPlayer, which nests the
 * wrapper, the player, the egg and the creature, then stores references to them in
 * PlayerController's fields. The two animators find their parts by path from the object that
 * carries them, so the child names and the path constants have to agree. Their controllers are
 * made on first use and shared by every runner.
 */
#include "game/content/PlayerTemplate.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/object/GameObject.h"
#include "engine/object/Layers.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "game/content/CreatureItems.h"
#include "game/content/MonsterLook.h"
#include "game/content/SceneBuild.h"
#include "game/content/Tuning.h"
#include "game/player/CharacterEvolve.h"
#include "game/player/CharacterShape.h"
#include "game/player/CharacterType.h"
#include "game/player/DNA.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerWrapper.h"

namespace ovorun {
namespace {

using content::Child;
using content::Colored;
using content::Effect;
using content::Visual;

using engine::AnimatorCondition;
using engine::AnimatorController;
using engine::AnimatorParameter;
using engine::AnimatorState;
using engine::AnimatorTransition;
using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::ParticleSystem;
using engine::PartMotion;
using engine::PartPose;
using engine::Vector3;

// Set on two objects, the player and the creature model below it, so the tag alone does not tell
// them apart.
constexpr const char* kPlayerTag = "Player";

// Creature rig paths, from the model object.
constexpr const char* kRig = "Rig";
// The pivots under Rig come from content::MakeRig, so a rename there has to be repeated in these
// paths, or the states below no longer find the limb.
constexpr const char* kLegL = "Rig/LowerBody/LegL";
constexpr const char* kLegR = "Rig/LowerBody/LegR";
constexpr const char* kArmL = "Rig/Body/ArmL";
constexpr const char* kArmR = "Rig/Body/ArmR";
constexpr const char* kShell = "eggVisual/Shell";  // from the egg

// Entry k of kinds belongs to the CharacterType whose number is k; BuildPlayer relies on this when
// it pairs a kind's name with its material.
struct Palette {
    std::array<std::shared_ptr<Material>, kCharacterKinds> kinds;
    std::shared_ptr<Material> defaultParts;
    std::shared_ptr<Material> neutralEgg;
    std::shared_ptr<Material> magnet;
};

Palette MakePalette() {
    Palette p;
    for (int k = 0; k < kCharacterKinds; ++k)
        p.kinds[k] = content::KindMaterial(k);
    p.defaultParts = content::CharacterLook(Colored("DefaultParts", Color::FromBytes(170, 170, 170)));
    p.neutralEgg = content::CharacterLook(Colored("NeutralEgg", Color::FromBytes(245, 240, 225)));
    p.magnet = Colored("Magnet", Color::FromBytes(220, 40, 40));
    p.magnet->SetEmission(0.5f);
    return p;
}

// The lambda runs on the first call and the static keeps its result for the rest of the program.
// The controller is handed out as const because all creatures share it: it describes the graph and
// must hold nothing that belongs to one runner.
std::shared_ptr<const AnimatorController> CreatureController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        AnimatorController c;
        c.name = "Creature";
        // The transitions below read Run, Death, Attack and Kick, so dropping one of these four
        // leaves a transition without its parameter.
        c.parameters = {
            AnimatorParameter::Bool(PlayerAnim::Run),
            AnimatorParameter::Bool(PlayerAnim::Finish),
            AnimatorParameter::Bool(PlayerAnim::IsGround, true),
            AnimatorParameter::Bool(PlayerAnim::IsPunchRight),
            AnimatorParameter::Bool(PlayerAnim::KickNormal),
            AnimatorParameter::Bool(CharacterAnim::Death),
            AnimatorParameter::Bool(PlayerAnim::Evolved),
            AnimatorParameter::Trigger(CharacterAnim::Attack),
            AnimatorParameter::Trigger(CharacterAnim::TakeDamage),
            AnimatorParameter::Trigger(PlayerAnim::Evolve),
            AnimatorParameter::Trigger(PlayerAnim::StartEvolve),
            AnimatorParameter::Trigger(PlayerAnim::FinishEvolve),
            AnimatorParameter::Trigger(PlayerAnim::Jump),
            AnimatorParameter::Trigger(PlayerAnim::Kick),
            AnimatorParameter::Trigger(PlayerAnim::Revival),
        };
        // Rocks a part about its X axis. Run gives the left leg and right arm phase 0 and the
        // right leg and left arm 0.5, so each arm moves with the opposite leg.
        auto swing = [](const char* part, float degrees, float phase) {
            PartMotion m;
            m.part = part;
            m.swing = Vector3(degrees, 0.0f, 0.0f);
            m.phase = phase;
            return m;
        };
        // Turns a part to a fixed angle instead of rocking it. An arm hangs down and the creature
        // faces +Z, so -80 degrees about X raises the arm until it points almost straight ahead;
        // the same sign on the whole rig, -90 in Death, lays the creature on its back.
        auto hold = [](const char* part, const Vector3& rotation) {
            PartMotion m;
            m.part = part;
            m.rotation = rotation;
            return m;
        };
        // Idle and Run loop; Attack, Kick and Death play once, each for the seconds given after
        // its name.
        c.states = {
            AnimatorState{"Idle", 2.0f, true, {swing(kArmL, 4.0f, 0.0f), swing(kArmR, 4.0f, 0.5f)}},
            AnimatorState{"Run",
                          0.6f,
                          true,
                          {swing(kLegL, 35.0f, 0.0f), swing(kLegR, 35.0f, 0.5f), swing(kArmL, 25.0f, 0.5f),
                           swing(kArmR, 25.0f, 0.0f)}},
            AnimatorState{"Attack", 0.3f, false, {hold(kArmL, {-80.0f, 0, 0}), hold(kArmR, {-80.0f, 0, 0})}},
            AnimatorState{"Kick", 0.5f, false, {hold(kLegR, {-70.0f, 0, 0})}},
            AnimatorState{"Death", 0.5f, false, {hold(kRig, {-90.0f, 0, 0})}},
        };
        // Attack and Kick ask for this beside their trigger, so a blow cannot pull a dead creature
        // out of Death. It is also the one condition that leads from Death back to Idle, which is
        // how a revived creature gets up.
        const auto alive = AnimatorCondition::Bool(CharacterAnim::Death, false);
        // Death, Attack and Kick can start from any state. Attack and Kick have no condition on
        // their way back: the 1.0 lets them play to the end first. Both return to Idle even in
        // mid-run, and from there Run takes over again if its bool is still set.
        c.transitions = {
            {AnimatorTransition::AnyState,
             "Death",
             {AnimatorCondition::Bool(CharacterAnim::Death, true)},
             {},
             0.1f},
            {AnimatorTransition::AnyState,
             "Attack",
             {AnimatorCondition::Trigger(CharacterAnim::Attack), alive},
             {},
             0.05f,
             true},
            {AnimatorTransition::AnyState,
             "Kick",
             {AnimatorCondition::Trigger(PlayerAnim::Kick), alive},
             {},
             0.05f},
            {"Death", "Idle", {alive}, {}, 0.2f},
            {"Idle", "Run", {AnimatorCondition::Bool(PlayerAnim::Run, true)}, {}, 0.1f},
            {"Run", "Idle", {AnimatorCondition::Bool(PlayerAnim::Run, false)}, {}, 0.1f},
            {"Attack", "Idle", {}, 1.0f, 0.1f},
            {"Kick", "Idle", {}, 1.0f, 0.1f},
        };
        c.defaultState = "Idle";
        return std::make_shared<const AnimatorController>(std::move(c));
    }();
    return controller;
}

// Shared in the same way as the creature's controller. One bool drives both directions, so the egg
// rolls for as long as Roll stays true.
std::shared_ptr<const AnimatorController> EggController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        AnimatorController c;
        c.name = "Egg";
        c.parameters = {AnimatorParameter::Bool(PlayerAnim::Roll)};
        PartMotion roll;
        roll.part = kShell;
        constexpr float kRollSeconds = 0.6f;  // one turn
        // The angle is worked out from the time, since a swing would turn back halfway. At 0.15 s
        // it is 90 degrees and at 0.6 s it is 360, which looks the same as 0, so the loop shows no
        // jump. The state's length uses the same constant and has to, or the shell would snap at
        // each repeat.
        roll.function = [](float seconds) {
            return PartPose{Vector3(0.0f), Vector3(360.0f * seconds / kRollSeconds, 0.0f, 0.0f)};
        };
        c.states = {AnimatorState{"Idle", 1.0f, true, {}}, AnimatorState{"Roll", kRollSeconds, true, {roll}}};
        c.transitions = {
            {"Idle", "Roll", {AnimatorCondition::Bool(PlayerAnim::Roll, true)}, {}, 0.1f},
            {"Roll", "Idle", {AnimatorCondition::Bool(PlayerAnim::Roll, false)}, {}, 0.1f},
        };
        c.defaultState = "Idle";
        return std::make_shared<const AnimatorController>(std::move(c));
    }();
    return controller;
}

// Fills the wrapper object given as root. Each section creates its objects before it stores them
// in the player, and later sections use what earlier ones made: the items and the fist flashes
// need the rig's pivots, so the rig comes before them.
void BuildPlayer(GameObject& root, const Tuning& tuning, const PlayerLevelPoints& points,
                 const Palette& colors) {
    root.AddComponent<PlayerWrapper>().rotateSmoothTime = tuning.rotateSmoothTime;
    // The wrapper turns at checkpoints, so it needs contacts of its own: a kinematic body and a
    // trigger on a layer that meets checkpoints and nothing else.
    const int wrapperLayer = engine::Layers::NamedLayer(kWrapperLayer);
    const int checkpointLayer = engine::Layers::NamedLayer(kCheckpointLayer);
    root.SetLayer(wrapperLayer);
    auto& wrapperBody = root.AddComponent<engine::Rigidbody>();
    wrapperBody.SetIsKinematic(true);
    wrapperBody.SetUseGravity(false);
    // A box 2 high with its centre 1 up stands on the wrapper's origin.
    content::Box(root, {1.0f, 2.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, true);
    // The table of layer pairs belongs to the physics world, not to this object, so the step is
    // skipped when there is no current world. The last argument is true for every layer except the
    // checkpoints', for which the call turns contact on; running it again for another runner gives
    // the same table.
    if (engine::PhysicsWorld* physics = engine::PhysicsWorld::Current())
        for (int layer = 0; layer < engine::Layers::Count; ++layer)
            physics->IgnoreLayerCollision(wrapperLayer, layer, layer != checkpointLayer);

    GameObject& playerObject = Child(root, "Player");
    playerObject.SetTag(kPlayerTag);
    auto& player = playerObject.AddComponent<PlayerController>();
    player.runSpeed = tuning.runSpeed;
    player.horizonSpeed = tuning.horizonSpeed;
    player.playerWrapper = root.transform();
    player.startPos = points.startPos;
    player.fightPosition = points.fightPosition;

    // The road and the traps stop a solid capsule; it still enters every pickup's trigger.
    auto& body = playerObject.AddComponent<engine::Rigidbody>();
    // A kinematic body is moved by code and not by forces, so gravity and the frozen rotation
    // count only if the body is made dynamic.
    body.SetIsKinematic(true);
    body.SetUseGravity(true);
    body.SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    auto& capsule = playerObject.AddComponent<engine::CapsuleCollider>(0.5f, 2.0f);
    // Half the height of 2, so the capsule's lower end lies at the player's origin.
    capsule.SetCenter({0.0f, 1.0f, 0.0f});
    player.rigid = body;

    // The egg the runner rolls as, until the first gate hangs it on the creature.
    GameObject& eggModel = Child(playerObject, "eggModel", {0.0f, 0.6f, 0.0f});
    GameObject& egg = Child(eggModel, "egg");
    auto& eggAnim = egg.AddComponent<engine::Animator>(EggController());
    // eggVisual leans with the steering; the shell inside it rolls, so the two never fight.
    GameObject& eggVisual = Child(egg, "eggVisual");
    // The egg is 1.2 tall and eggModel sits 0.6 up, so its lower end touches the player's ground
    // level. The names eggVisual and Shell are the ones kShell spells out.
    GameObject& shell = Visual(eggVisual, "Shell", engine::Primitives::Sphere(), colors.neutralEgg,
                              Vector3(0.0f), {0.9f, 1.2f, 0.9f});
    player.eggModel = eggModel;
    player.egg = egg;
    player.eggVisual = eggVisual;
    player._eggMesh = shell.GetComponent<engine::MeshRenderer>();
    player._eggAnim = eggAnim;

    // The creature: pivots the animator swings, with every kind's parts hung on them.
    GameObject& model = Child(playerObject, "character");
    model.SetTag(kPlayerTag);  // so its shape starts with no limbs
    // The animator sits on the model, one level above the rig, which is why the creature's paths
    // begin with Rig.
    auto& creatureAnim = model.AddComponent<engine::Animator>(CreatureController());
    GameObject& rig = Child(model, kRig);
    const content::MonsterRig pivots = content::MakeRig(rig);
    GameObject& legL = *pivots.legL;
    GameObject& legR = *pivots.legR;
    GameObject& armL = *pivots.armL;
    GameObject& armR = *pivots.armR;
    GameObject& torso = *pivots.torso;
    // Reached as the left leg's parent, so this needs MakeRig to keep the legs directly under the
    // lower body.
    GameObject& lowerBody = legL.transform().parent()->gameObject();
    // A sibling of the torso, not its child, so turning or scaling the torso pivot alone does not
    // carry it along.
    GameObject& rigCharacter = Child(torso.transform().parent()->gameObject(), "rigCharacter", {0.0f, 0.4f, -0.35f});

    auto& shape = model.AddComponent<CharacterShape>();
    // The entries are added in the enum's order, so characters[k] is the shape of kind k; this
    // needs the enum to run from 0 without gaps. The plain shape is kept outside the list, in
    // defaultShape. All of them hang on the same pivots, so one set of animations moves any
    // mixture of limbs.
    for (int k = 0; k < kCharacterKinds; ++k)
        shape.characters.push_back(
            content::MakeShape(std::string(ToString(static_cast<CharacterType>(k))), colors.kinds[k], pivots));
    shape.defaultShape = content::MakeShape("Default", colors.defaultParts, pivots);

    // Receives the pivots and not the parts on them, so it works the same whichever kind's limb is
    // hanging there.
    auto& evolve = model.AddComponent<CharacterEvolve>();
    evolve.leftLeg = legL.transform();
    evolve.rightLeg = legR.transform();
    evolve.leftArm = armL.transform();
    evolve.rightArm = armR.transform();
    evolve.body = torso.transform();
    evolve.lowerBody = lowerBody.transform();

    player.character = model;
    player.characterAnimator = creatureAnim;
    player._characterShape = shape;
    player.characterEvolve = evolve;
    player.rigCharacter = rigCharacter;
    // Takes both the rig's pivots and the egg, so it has to come after the two are built.
    content::HangCreatureItems(playerObject, pivots, egg);

    // The fists' flashes replay each time they are shown.
    ParticleSystem& left = Effect(armL, "leftAttackFX", Color::white, false, 12, {0.0f, -0.55f, 0.2f});
    // 0.55 below the shoulder and 0.2 ahead is just past the hand, and as a child of the arm the
    // flash follows the punch.
    ParticleSystem& right = Effect(armR, "rightAttackFX", Color::white, false, 12, {0.0f, -0.55f, 0.2f});
    left.main.playOnAwake = true;
    right.main.playOnAwake = true;
    // Hidden only after playOnAwake is set, so the first showing already plays. A flash has to be
    // hidden again before the next blow, because activating an object that is already active does
    // not wake it.
    left.gameObject().SetActive(false);
    right.gameObject().SetActive(false);
    player.leftAttackFX = left.gameObject();
    player.rightAttackFX = right.gameObject();

    // The shell the egg breaks into at the end of the road: shown by the endpoint, thrown by the beater.
    GameObject& brokenEgg = Child(playerObject, "brokenEgg", {0.0f, 0.6f, 0.0f});
    // Four overlapping quarters that together cover the whole egg, so it reads whole until they fly.
    const Vector3 piecePlaces[] = {
        {-0.11f, 0.16f, 0.0f}, {0.11f, 0.16f, 0.0f}, {-0.11f, -0.16f, 0.0f}, {0.11f, -0.16f, 0.0f}};
    // A piece reaches 0.11 + 0.35 = 0.46 sideways and 0.16 + 0.45 = 0.61 up or down, just past the
    // whole shell's 0.45 and 0.6. Change the shell's size and these have to follow.
    for (int i = 0; i < 4; ++i)
        Visual(brokenEgg, "Piece" + std::to_string(i), engine::Primitives::Sphere(12), colors.neutralEgg,
              piecePlaces[i], {0.7f, 0.9f, 0.9f});
    brokenEgg.SetActive(false);
    player.brokenEgg = brokenEgg;

    ParticleSystem& trail = Effect(playerObject, "trail", Color::FromBytes(255, 255, 255, 160), true, 0);
    trail.main.playOnAwake = true;
    // Particles stay where they were emitted while the runner moves on; in local space they would
    // travel with it and leave no trail.
    trail.main.simulationSpace = engine::ParticleSimulationSpace::World;
    trail.gameObject().SetActive(false);
    player.trail = trail.gameObject();

    // These two and the shield are stored as particle systems and their objects stay active,
    // unlike the flashes and the trail, which are stored as objects and start hidden.
    player.evolveFx = Effect(playerObject, "evolveFx", Color::FromBytes(255, 230, 120), false, 60, {0, 1, 0});
    player.evolveFxType2 =
        Effect(playerObject, "evolveFxType2", Color::FromBytes(120, 220, 255), false, 30, {0, 1, 0});
    ParticleSystem& shield =
        Effect(playerObject, "shield", Color::FromBytes(90, 200, 255, 180), true, 0, {0, 1, 0});
    // The shield is centred 1 up, at the capsule's middle, so 1.2 reaches 0.2 beyond the capsule's
    // half height.
    shield.shape.radius = 1.2f;
    player.shield = shield;

    GameObject& magnet = Visual(playerObject, "Magnet", engine::Primitives::Cylinder(), colors.magnet,
                               {0.0f, 2.4f, 0.0f}, {0.6f, 0.1f, 0.6f});
    magnet.SetActive(false);
    player.Magnet = magnet;

    // Serves as a record and not as a thing on the road: the component pairs the Default type with
    // the neutral egg's material, and its object is switched off.
    GameObject& dnaObject = Child(playerObject, "DefaultDna");
    auto& dna = dnaObject.AddComponent<DNA>();
    dna.type = CharacterType::Default;
    dna.eggMaterial = colors.neutralEgg;
    dnaObject.SetActive(false);
    player.defaultDna = dna;
}

}  // namespace

engine::Template PlayerTemplate(const Tuning& tuning, const PlayerLevelPoints& points) {
    // Materials are made once per template and shared by its instances.
    auto colors = std::make_shared<const Palette>(MakePalette());
    // Tuning and points are captured by value, so the template may outlive the caller's arguments,
    // and later changes to those do not reach it. The palette is captured as a shared pointer,
    // which keeps the materials alive as long as the template.
    return engine::Template("PlayerWrapper", [tuning, points, colors](GameObject& root) {
        BuildPlayer(root, tuning, points, *colors);
    });
}

}  // namespace ovorun
