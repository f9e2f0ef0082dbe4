/*
 * Furnishes the engine's pools with everything a level spawns: coins, gates, five tiers of traps,
 * DNA, keys and particle bursts. Piece functions put one trap's components, colliders and visuals
 * on the object they are given; BuildTiers wraps them in named templates, and BuildLevelPools
 * hands those and the pickups to the pools through Fill. The build steps are closures that can run
 * long after BuildLevelPools has returned, so whatever they capture must be a copy or live for the
 * whole process, as the two static tables of materials do. Instances share those materials instead
 * of owning their own.
 */
#include "game/content/LevelTemplates.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Math.h"
#include "engine/object/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/PoolManager.h"
#include "engine/pool/SpawnPool.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/TextMesh.h"
#include "game/content/ModelBake.h"
#include "game/content/MonsterLook.h"
#include "game/content/RoadModels.h"
#include "game/content/SceneBuild.h"
#include "game/level/obstacles/AutoRotate.h"
#include "game/level/obstacles/BuzzSawBlade.h"
#include "game/level/obstacles/BuzzSawBladeRotator.h"
#include "game/level/obstacles/CanKillPlayer.h"
#include "game/level/obstacles/Destructible.h"
#include "game/level/obstacles/Explosion.h"
#include "game/level/obstacles/Fragile.h"
#include "game/level/obstacles/MovableObs.h"
#include "game/level/obstacles/MovableObstacle.h"
#include "game/level/obstacles/MoveForward.h"
#include "game/level/obstacles/Pendulum.h"
#include "game/level/obstacles/Piston.h"
#include "game/level/obstacles/RotatorYAxis.h"
#include "game/level/obstacles/RotatorZAxis.h"
#include "game/level/obstacles/SpeedAffect.h"
#include "game/level/obstacles/TrapSensor.h"
#include "game/level/obstacles/WallMovable.h"
#include "game/level/spawn/GateLook.h"
#include "game/level/spawn/LevelPools.h"
#include "game/player/CharacterType.h"
#include "game/player/DNA.h"

namespace ovorun {
namespace {

using content::Child;
using content::Colored;

using engine::GameObject;
using engine::Template;
using engine::Vector3;
using Build = std::function<void(GameObject&)>;

// Palette fills these by position, so the order of the fields is part of its contract with that
// initializer.
struct Looks {
    std::shared_ptr<engine::Material> metal, wood, danger, coin, key, gate, glass, veil, sign, signRest;
};

// Built on the first call and kept for the life of the process, so every piece wears the same
// material objects and a change to one shows on all that wear it. Build closures may call this at
// any time or hold a reference to the result.
const Looks& Palette() {
    static const Looks looks = [] {
        // The order must follow the fields of Looks, from metal to signRest. All of them have the
        // same type, so two swapped entries would still compile and only show up as wrong colours.
        Looks l{Colored("Metal", 150, 155, 165), Colored("Wood", 150, 100, 55),
                Colored("Danger", 220, 50, 40),  Colored("Coin", 250, 200, 40),
                Colored("Key", 240, 170, 30),    Colored("Gate", 80, 160, 240),
                Colored("Glass", 110, 190, 235), Colored("Gate veil", engine::Color(0.45f, 0.75f, 1.0f, 0.35f)),
                Colored("Gate sign", 255, 220, 60), Colored("Gate sign rest", 235, 240, 250)};
        // What to collect shines; what hurts glows hot.
        l.coin->SetEmission(0.45f);
        l.key->SetEmission(0.45f);
        l.gate->SetEmission(0.25f);
        l.danger->SetEmission(0.15f);
        l.sign->SetEmission(0.5f);
        l.signRest->SetEmission(0.2f);
        l.veil->SetTransparent(true);
        return l;
    }();
    return looks;
}

// A box shown at `size` (the cube mesh scaled on the object itself).
void Show(GameObject& go, const Vector3& size, const std::shared_ptr<engine::Material>& look,
          std::shared_ptr<engine::Mesh> mesh = nullptr) {
    // A call that leaves out `mesh` passes null and gets the box; the mine's blast and the pickups
    // pass a mesh of their own, and `size` scales that in the same way.
    content::Visual(go, "Mesh", std::move(mesh), look, engine::Vec3::zero, size);
}

// A baked model on a child: its body paint in `body`, its details in `detail` (or `body`).
GameObject& ShowModel(GameObject& parent, std::string name, const content::BakedMesh& model,
                      const std::shared_ptr<engine::Material>& body,
                      const std::shared_ptr<engine::Material>& detail = nullptr,
                      const Vector3& at = engine::Vec3::zero, float scale = 1.0f) {
    GameObject& go = Child(parent, std::move(name), at);
    go.transform().SetLocalScale(Vector3(scale));
    go.AddComponent<engine::MeshFilter>(model.mesh);
    std::vector<std::shared_ptr<engine::Material>> paints;
    // The renderer needs one material per submesh, in the order of model.paints, which is the
    // order Bake made the submeshes in. With paints {body, detail} this gives two materials; when
    // `detail` is null, as for the coin, every slot falls back to `body`.
    for (int paint : model.paints) paints.push_back(paint == content::kDetailPaint && detail ? detail : body);
    go.AddComponent<engine::MeshRenderer>().SetSharedMaterials(std::move(paints));
    return go;
}

// Unlike Solid this adds no Rigidbody. `center` is local to the object, so pieces that stand on
// the ground pass half their height.
engine::BoxCollider& Trigger(GameObject& go, const Vector3& size,
                             const Vector3& center = engine::Vec3::zero) {
    return content::Box(go, size, center, true);
}

// The body a moving trap has: dynamic, weightless, held by its constraints so only its own
// motion moves it.
void Solid(GameObject& go, const Vector3& size, const Vector3& center = engine::Vec3::zero) {
    go.AddComponent<engine::BoxCollider>(size).SetCenter(center);
    auto& body = go.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    body.SetConstraints(engine::RigidbodyConstraints::FreezeAll);
}

// A gate's paints by kind (GateLook::KindPaints): [0] the plain gate's, [k + 1] kind k's.
struct GatePaints {
    // Each entry is the full material list of one renderer: a single material for the box-shaped
    // post, lintel and veil, and for a figure as many as its part's model has paints.
    std::shared_ptr<const GateLook::KindPaints> post, lintel, veil;
    std::array<std::shared_ptr<const GateLook::KindPaints>, content::kGateParts> figure;  // by part
};

// Runs once; a later call returns the first result and ignores its argument. The lists are filled
// through non-const pointers and then handed out as const, so the gates that share them cannot
// change them.
const GatePaints& GateKindPaints(const Looks& looks) {
    static const GatePaints paints = [&looks] {
        auto post = std::make_shared<GateLook::KindPaints>();
        auto lintel = std::make_shared<GateLook::KindPaints>();
        auto veil = std::make_shared<GateLook::KindPaints>();
        std::array<std::shared_ptr<GateLook::KindPaints>, content::kGateParts> figure;
        // The array starts out with null pointers, and every part needs a list of its own before
        // the first push_back.
        for (auto& f : figure) f = std::make_shared<GateLook::KindPaints>();
        // The plain gate is silver; a kind's gate takes the kind's colour, its lintel a shade
        // darker so the white name on it reads on the palest kinds too.
        const auto paint = [&](const std::string& name, const engine::Color& color) {
            // Each call adds exactly one entry to the post, lintel and veil lists and to the list
            // of every part, so one index means the same kind in all of them. An early return in
            // here would shift all later kinds.
            auto frame = Colored("Gate " + name, color);
            frame->SetEmission(0.25f);
            // A blend of 0.3 towards black takes a channel of 1.0 down to 0.7.
            auto beam = Colored("Gate lintel " + name, engine::Color::Lerp(color, engine::Color::black, 0.3f));
            beam->SetEmission(0.2f);
            // A blend of 0.35 towards white lifts a channel of 0.2 to 0.48, which makes the veil
            // paler than its frame.
            engine::Color tint = engine::Color::Lerp(color, engine::Color::white, 0.35f);
            // Set after the blend, so the veil is equally see-through for every kind, whatever
            // alpha the two colours had.
            tint.a = 0.35f;
            auto see = Colored("Gate veil " + name, tint);
            see->SetTransparent(true);
            auto part = Colored("Gate sign " + name, color);
            part->SetEmission(0.5f);
            post->push_back({frame});
            lintel->push_back({beam});
            veil->push_back({see});
            // In the order of the figure's paints, as ShowModel hands them out.
            for (int p = 0; p < content::kGateParts; ++p) {
                std::vector<std::shared_ptr<engine::Material>> list;
                for (int slot : content::GatePartModel(p).paints)
                    list.push_back(slot == content::kDetailPaint ? looks.signRest : part);
                figure[static_cast<size_t>(p)]->push_back(std::move(list));
            }
        };
        // Must be the first call: it takes index 0, and the kinds then land at k + 1 because the
        // loop runs in their numeric order.
        paint("plain", engine::Color::FromBytes(190, 196, 208));
        for (int k = 0; k < kCharacterKinds; ++k)
            paint(std::string(ToString(static_cast<CharacterType>(k))), content::KindColor(k));
        GatePaints out{post, lintel, veil, {}};
        // The two arrays hold different pointer types, so they cannot be assigned as a whole;
        // copying one by one turns each pointer into a pointer to const.
        std::copy(figure.begin(), figure.end(), out.figure.begin());
        return out;
    }();
    return paints;
}

// Only the pointer `tag` is kept, so it must outlive the template, as the string literals passed
// here do. The tag is set before `build` runs, which lets a piece replace it: a single mine is
// created as "Untagged" and ends up as "Boom".
Template Named(std::string name, const char* tag, Build build) {
    return Template(std::move(name), [tag, build = std::move(build)](GameObject& root) {
        root.SetTag(tag);
        build(root);
    });
}

// ---- The trap pieces a designer combines ----

void PendulumPiece(GameObject& root, float limit) {
    // The swing component sits on a pivot 7 units up, and ball, rope and collider hang from it, so
    // they move as one. The ball is 5.5 below the pivot, which puts its centre 1.5 above the root
    // at rest. The rope is a box centred halfway, at -2.75, and 5.5 long, so it reaches from the
    // pivot to the ball's centre. The collider's offset must change along with the ball's.
    GameObject& pivot = Child(root, "Pivot", {0.0f, 7.0f, 0.0f});
    auto& swing = pivot.AddComponent<Pendulum>();
    swing.limit = limit;
    swing.randomStart = true;
    Solid(pivot, {1.4f, 1.4f, 1.4f}, {0.0f, -5.5f, 0.0f});
    ShowModel(pivot, "Ball", content::SpikedBallModel(), Palette().danger, Palette().metal, {0.0f, -5.5f, 0.0f});
    Show(Child(pivot, "Rope", {0.0f, -2.75f, 0.0f}), {0.1f, 5.5f, 0.1f}, Palette().metal);
}

// `at` places the blade's centre, so one root can carry several. The collider is 2.6 high: a blade
// at height 1.0 reaches 0.3 below the root's origin, and one at 5.0 leaves 3.7 units clear beneath
// it.
void SawPiece(GameObject& root, const Vector3& at) {
    GameObject& blade = Child(root, "Blade", at);
    blade.AddComponent<BuzzSawBladeRotator>().speed = 360;
    blade.AddComponent<BuzzSawBlade>();
    blade.AddComponent<MovableObstacle>();
    Solid(blade, {2.6f, 2.6f, 0.3f});
    ShowModel(blade, "Mesh", content::SawModel(), Palette().metal, Palette().danger);
}

// A ram that crosses the road: its part runs from one marker to the other.
void RamPiece(GameObject& root, const Vector3& partSize) {
    GameObject& ram = Child(root, "Ram");
    auto& mover = ram.AddComponent<MoveForward>();
    GameObject& part = Child(ram, "Part");
    part.AddComponent<CanKillPlayer>();
    Trigger(part, partSize, {0.0f, partSize.y / 2.0f, 0.0f});
    Show(part, partSize, Palette().wood);
    // The mover is given the part and two markers. The markers are children of the ram and not of
    // the part, so they stay where they are while the part travels between them: from the ram's
    // origin to 10 units along X.
    mover.trap = part;
    mover.startPos = Child(ram, "From");
    mover.endPos = Child(ram, "To", {10.0f, 0.0f, 0.0f});
}

// The block is a cube of 2 with its centre at height 1, so it rests on the root's origin. The
// clamps' inner faces are at 4.75 on either side, which gives the block's centre 3.75 units each
// way before it touches one.
void SlidingBlockPiece(GameObject& root) {
    GameObject& block = Child(root, "Block", {0.0f, 1.0f, 0.0f});
    auto& slide = block.AddComponent<MovableObs>();
    slide.speed = 4.0f;
    slide.isHorizontal = true;
    Solid(block, {2.0f, 2.0f, 2.0f});
    Show(block, Vector3(2.0f), Palette().danger);
    for (float x : {-5.0f, 5.0f}) {
        GameObject& clamp = Child(root, "Clamp", {x, 1.0f, 0.0f});
        // The tag goes on each clamp, not on the root, so code that meets the collider finds it on
        // the same object.
        clamp.SetTag("Clamp");
        Trigger(clamp, {0.5f, 2.0f, 2.0f});
        Show(clamp, {0.5f, 2.0f, 2.0f}, Palette().metal);
    }
}

// The bar is 9 long and turns about its middle, so its ends sweep a circle of about 4.5 units, in
// a band from 0.5 to 1.1 above the root.
void RotatingBarPiece(GameObject& root, float speed) {
    GameObject& hub = Child(root, "Hub", {0.0f, 0.8f, 0.0f});
    hub.AddComponent<RotatorYAxis>().speed = speed;
    Solid(hub, {9.0f, 0.6f, 0.6f});
    Show(hub, {9.0f, 0.6f, 0.6f}, Palette().danger);
}

// The wall's own origin is its foot, which starts 1 unit below the root. With collider and body
// centred 1.5 above the foot, the wall spans -1 to 2 before it moves. Collider and body share that
// offset and size; change them together.
void RisingWallPiece(GameObject& root, float x) {
    GameObject& wall = Child(root, "Wall", {x, -1.0f, 0.0f});
    auto& rise = wall.AddComponent<WallMovable>();
    rise.height = 3.0f;
    rise.speed = 2.5f;
    wall.AddComponent<MovableObstacle>();
    Solid(wall, {3.5f, 3.0f, 0.8f}, {0.0f, 1.5f, 0.0f});
    Show(Child(wall, "Body", {0.0f, 1.5f, 0.0f}), {3.5f, 3.0f, 0.8f}, Palette().wood);
}

void PistonPiece(GameObject& root) {
    GameObject& head = Child(root, "Head", {0.0f, 0.5f, 0.0f});
    head.AddComponent<Piston>();
    Trigger(head, {3.0f, 1.0f, 3.0f});
    Show(head, {3.0f, 1.0f, 3.0f}, Palette().metal);
    // Hangs on the root, not on the head, so it does not follow the head. It spans heights 1 to 4
    // and so starts right on top of the head, which spans 0 to 1.
    Show(Child(root, "Shaft", {0.0f, 2.5f, 0.0f}), {0.5f, 3.0f, 0.5f}, Palette().metal);
}

// Works on the object it is given, which may be a template's root or a child, and puts the "Boom"
// tag there. `pool` is the name of the tier pool the mine is listed in, so a mine moved to another
// tier needs that argument changed too.
void MinePiece(GameObject& root, std::string_view pool, int damage) {
    root.SetTag("Boom");
    auto& mine = root.AddComponent<Explosion>();
    mine.poolName = std::string(pool);
    mine.damage = damage;
    // Only the recipe of the blast is stored here. It captures nothing and reaches its material
    // through Palette, so it can be built at any later time.
    mine.afterObj = Template("Blast", [](GameObject& blast) {
        Show(blast, Vector3(2.5f), Palette().danger, engine::Primitives::Sphere(8));
    });
    Trigger(root, {1.2f, 1.0f, 1.2f}, {0.0f, 0.5f, 0.0f});
    ShowModel(root, "Body", content::MineModel(), Palette().danger, Palette().metal, {0.0f, 0.3f, 0.0f});
}

// The zone that acts is a unit high while the plate shown is only 0.05 thick. The look follows the
// ratio: 1.5 and 1.3 get the glowing gate material, 0.6 the wooden one, and so would exactly 1.0.
void SpeedZonePiece(GameObject& root, float ratio) {
    root.AddComponent<SpeedAffect>().ratio = ratio;
    Trigger(root, {3.5f, 1.0f, 4.0f}, {0.0f, 0.5f, 0.0f});
    Show(root, {3.5f, 0.05f, 4.0f}, ratio > 1.0f ? Palette().gate : Palette().wood);
}

void ThornPiece(GameObject& root) {
    GameObject& thorn = Child(root, "Thorn", {0.0f, -0.6f, 0.0f});
    root.AddComponent<TrapSensor>().thorn = thorn;
    Trigger(root, {3.5f, 1.0f, 3.0f}, {0.0f, 0.5f, 0.0f});
    thorn.AddComponent<CanKillPlayer>();
    Trigger(thorn, {3.0f, 0.5f, 2.5f}, {0.0f, 0.25f, 0.0f});
    ShowModel(thorn, "Mesh", content::SpikesModel(), Palette().danger, Palette().metal);
}

// A wall that breaks when the runner runs into it, leaving its pieces behind.
void BreakableWallPiece(GameObject& root, const Vector3& size) {
    auto& wall = root.AddComponent<Fragile>();
    // `size` is captured by value because the parameter is a reference that may be gone when the
    // wall breaks. For a wall of 3.5 x 3.0 the two pieces stand at x = -0.875 and 0.875 and are
    // 1.575 wide and 1.35 high, which leaves a gap of 0.175 between them.
    wall.crackedObject = Template("Cracked Wall", [size](GameObject& cracked) {
        for (float x : {-size.x / 4.0f, size.x / 4.0f})
            Show(Child(cracked, "Piece", {x, size.y / 4.0f, 0.0f}), size * 0.45f, Palette().glass);
    });
    Trigger(root, size, {0.0f, size.y / 2.0f, 0.0f});
    Show(Child(root, "Body", {0.0f, size.y / 2.0f, 0.0f}), size, Palette().glass);
}

void CratePiece(GameObject& root) {
    root.AddComponent<Destructible>().destroyedVersion = Template("Broken Crate", [](GameObject& broken) {
        Show(broken, {2.0f, 0.3f, 2.0f}, Palette().wood);
    });
    root.AddComponent<MovableObstacle>();
    // The collider is on the root and the visual on a child, both raised by 1.0, half the crate's
    // height, so the root's origin is the middle of its underside.
    Solid(root, Vector3(2.0f), {0.0f, 1.0f, 0.0f});
    Show(Child(root, "Body", {0.0f, 1.0f, 0.0f}), Vector3(2.0f), Palette().wood);
}

void SpinnerPiece(GameObject& root) {
    GameObject& hub = Child(root, "Hub", {0.0f, 2.0f, 0.0f});
    hub.AddComponent<RotatorZAxis>().speed = 2.0f;
    Solid(hub, {5.0f, 0.5f, 0.5f});
    Show(hub, {5.0f, 0.5f, 0.5f}, Palette().danger);
}

// The callers' brace lists are copied into `templates` and then moved into the pool one by one, so
// what a template captures must be copyable.
void Fill(std::string_view poolName, std::vector<Template> templates) {
    engine::SpawnPool& pool = engine::Engine::Current().pools().CreatePool(poolName);
    for (Template& t : templates) pool.AddTemplate(std::move(t));
}

// A piece that takes nothing but the root is passed as it is; the others are wrapped in a lambda
// that fixes their numbers. These lambdas capture nothing by reference, so they stay valid after
// this function returns.
void BuildTiers() {
    using LevelPools::Tier1, LevelPools::Tier2, LevelPools::Tier3, LevelPools::Tier4, LevelPools::Tier5;
    Fill(Tier1, {
                    Named("Pendulum", "Untagged", [](GameObject& r) { PendulumPiece(r, 60.0f); }),
                    Named("Saw Gate", "SpecialObstacle",
                          [](GameObject& r) {
                              SawPiece(r, {0.0f, 1.0f, 0.0f});
                          }),
                    Named("Log Ram", "Untagged",
                          [](GameObject& r) {
                              RamPiece(r, {1.2f, 1.2f, 3.0f});
                          }),
                    Named("Sliding Block", "Untagged", SlidingBlockPiece),
                    Named("Rotating Bar", "Untagged", [](GameObject& r) { RotatingBarPiece(r, 1.5f); }),
                    Named("Rising Wall", "Untagged", [](GameObject& r) { RisingWallPiece(r, 0.0f); }),
                    Named("Crate Ram", "Untagged",
                          [](GameObject& r) {
                              RamPiece(r, {2.0f, 2.0f, 2.0f});
                          }),
                    Named("Piston", "Untagged", PistonPiece),
                });
    Fill(Tier2, {
                    Named("Mine", "Untagged", [](GameObject& r) { MinePiece(r, Tier2, 1); }),
                    Named("Speed Up", "Untagged", [](GameObject& r) { SpeedZonePiece(r, 1.5f); }),
                    Named("Twin Saws", "SpecialObstacle",
                          [](GameObject& r) {
                              SawPiece(r, {-2.5f, 1.0f, 0.0f});
                              SawPiece(r, {2.5f, 1.0f, 0.0f});
                          }),
                    Named("Slow Down", "Untagged", [](GameObject& r) { SpeedZonePiece(r, 0.6f); }),
                    Named("Thorns", "Untagged", ThornPiece),
                    Named("Twin Pendulum", "Untagged",
                          [](GameObject& r) {
                              // Both pivots stand at the same point and differ only in the sign of
                              // their limit.
                              PendulumPiece(r, 45.0f);
                              PendulumPiece(r, -45.0f);
                          }),
                });
    Fill(Tier3, {
                    Named("Glass Wall", "Untagged",
                          [](GameObject& r) {
                              BreakableWallPiece(r, {3.5f, 3.0f, 0.4f});
                          }),
                    Named("Crate", "Untagged", CratePiece),
                    Named("Low Glass Wall", "Untagged",
                          [](GameObject& r) {
                              BreakableWallPiece(r, {3.5f, 1.5f, 0.4f});
                          }),
                    Named("Wall Row", "SpecialObstacle",
                          [](GameObject& r) {
                              // The walls are 3.5 wide, so at -4 and 4 they leave the middle open
                              // from -2.25 to 2.25.
                              RisingWallPiece(r, -4.0f);
                              RisingWallPiece(r, 4.0f);
                          }),
                    Named("Spinner", "Untagged", SpinnerPiece),
                    Named("Mine Pair", "Untagged",
                          [](GameObject& r) {
                              // The mines are children, so they carry the "Boom" tag and the
                              // Explosion component while the root stays "Untagged". Their
                              // triggers are 1.2 wide, which leaves 1.2 units free between them.
                              MinePiece(Child(r, "Left Mine", {-1.2f, 0.0f, 0.0f}), Tier3, 1);
                              MinePiece(Child(r, "Right Mine", {1.2f, 0.0f, 0.0f}), Tier3, 1);
                          }),
                    Named("Glass Gate", "Untagged",
                          [](GameObject& r) {
                              BreakableWallPiece(r, {5.0f, 4.0f, 0.4f});
                          }),
                    Named("Fast Bar", "Untagged", [](GameObject& r) { RotatingBarPiece(r, 3.0f); }),
                });
    Fill(Tier4,
         {
             Named("Arch", "Untagged",
                   [](GameObject& r) {
                       // The pillars are 1 wide and stand at -5 and 5, so 9 units are clear
                       // between them. The top is 11 wide, which brings its ends level with their
                       // outer faces, and it rests on them at height 6. The piece adds no trigger
                       // or body of its own.
                       for (float x : {-5.0f, 5.0f})
                           Show(Child(r, "Pillar", {x, 3.0f, 0.0f}), {1.0f, 6.0f, 1.0f}, Palette().gate);
                       Show(Child(r, "Top", {0.0f, 6.5f, 0.0f}), {11.0f, 1.0f, 1.0f}, Palette().gate);
                   }),
             Named("Jump Ramp", "Untagged", [](GameObject& r) { SpeedZonePiece(r, 1.3f); }),
             Named("Saw Arch", "Untagged",
                   [](GameObject& r) {
                       SawPiece(r, {0.0f, 5.0f, 0.0f});
                   }),
         });
    Fill(Tier5, {
                    Named("Giant Saw", "Untagged",
                          [](GameObject& r) {
                              // Uses the same blade as the other saws; with its centre at 1.5 the
                              // collider spans heights 0.2 to 2.8.
                              SawPiece(r, {0.0f, 1.5f, 0.0f});
                          }),
                    Named("Hammer", "Untagged", [](GameObject& r) { PendulumPiece(r, 80.0f); }),
                });
}

// `center` shifts the trigger and the body together while the root stays at the spawn point, and
// `size` serves as both the trigger's box and the body's scale.
Template Pickup(std::string name, const char* tag, const Vector3& center, const Vector3& size,
                std::shared_ptr<engine::Material> look, std::shared_ptr<engine::Mesh> mesh, bool spin = false) {
    // Captures by value, which copies the vectors behind the reference parameters and keeps the
    // material and mesh alive for as long as the template exists.
    return Named(std::move(name), tag, [=](GameObject& root) {
        Trigger(root, size, center);
        GameObject& body = Child(root, "Body", center);
        Show(body, size, look, mesh);
        // The turning component goes on the body, so the root and its trigger keep their
        // orientation.
        if (spin) {
            auto& turn = body.AddComponent<AutoRotate>();
            turn.Axis = RotateAxis::Y;
            turn.Speed = 180.0f;
        }
    });
}

// A coin: an upright gold disc that spins.
Template CoinTemplate(const Looks& looks) {
    // Keeps only the coin's material pointer, not the whole palette. As with the other pickups,
    // the trigger is on the root and just the child turns.
    return Named(std::string(LevelPools::Coin), "Coin", [coin = looks.coin](GameObject& root) {
        Trigger(root, Vector3(0.8f));
        GameObject& body = Child(root, "Body");
        auto& turn = body.AddComponent<AutoRotate>();
        turn.Axis = RotateAxis::Y;
        turn.Speed = 180.0f;
        ShowModel(body, "Disc", content::CoinModel(), coin);
    });
}

}  // namespace

// Needs a current engine, and the order inside matters: a pool is filled before anything is
// preloaded from it.
void BuildLevelPools() {
    engine::PoolManager& pools = engine::Engine::Current().pools();
    // One pool stands for the whole set: the others are created in the same pass, so a second call
    // returns here without adding their templates twice.
    if (pools.GetPool(LevelPools::Coins)) return;  // furnished by an earlier build
    const Looks& looks = Palette();

    Fill(LevelPools::Coins, {CoinTemplate(looks)});
    // A gate is an arch: two glowing posts, a lintel and a see-through veil to run through, with
    // a sign over it of the part it grows (a figure with that part lit, and its name).
    // Its frame, veil and the sign's part take the colour of the kind the runner would grow.
    const GatePaints& gatePaints = GateKindPaints(looks);
    // Both captures refer to the function statics behind Palette and GateKindPaints, so they are
    // still valid when a gate is built later. A reference to a local of this function would not
    // be.
    Fill(LevelPools::Doors, {Named(std::string(LevelPools::Portal), "Port", [&looks, &gatePaints](GameObject& root) {
             Trigger(root, {4.5f, 4.0f, 0.5f}, {0.0f, 2.0f, 0.0f});
             auto& gateLook = root.AddComponent<GateLook>();
             // Notes which renderer takes which list of paints, for GateLook to switch by kind. It
             // looks the renderer up at once, so the visual must already have been added: Show or
             // ShowModel first, then this.
             const auto painted = [&gateLook](GameObject& shown, std::shared_ptr<const GateLook::KindPaints> paints) {
                 gateLook.kindPainted.push_back(
                     {engine::Ref<engine::MeshRenderer>(shown.GetComponentInChildren<engine::MeshRenderer>()),
                      std::move(paints)});
             };
             // The posts are 0.4 wide, so their inner faces are at 2.2 on either side and the
             // veil, 4.4 wide, just fills the opening. They reach up to 4.2, a little into the
             // lintel, which spans 3.95 to 5.05.
             for (float x : {-2.4f, 2.4f}) {
                 GameObject& post = Child(root, "Post", {x, 2.0f, 0.0f});
                 Show(post, {0.4f, 4.4f, 0.4f}, looks.gate);
                 painted(post, gatePaints.post);
             }
             GameObject& lintel = Child(root, "Lintel", {0.0f, 4.5f, 0.0f});
             Show(lintel, {5.2f, 1.1f, 0.5f}, looks.gate);
             painted(lintel, gatePaints.lintel);
             GameObject& veil = Child(root, "Veil", {0.0f, 2.0f, 0.0f});
             Show(veil, {4.4f, 4.0f, 0.05f}, looks.veil);
             painted(veil, gatePaints.veil);
             // Every gate carries the signs of all parts, hidden, so a part can be chosen later
             // without building anything. They are added in the order of the part numbers, which
             // makes the index in partSigns the part itself.
             for (int part = 0; part < content::kGateParts; ++part) {
                 const char* label = content::kGatePartLooks[static_cast<size_t>(part)].label;
                 GameObject& sign = Child(root, std::string("Sign ") + label);
                 // The figure's origin is at 5.1, just over the lintel's top at 5.05, and it is
                 // shown at 1.5 times its baked size.
                 painted(ShowModel(sign, "Figure", content::GatePartModel(part), looks.sign, looks.signRest,
                                   {0.0f, 5.1f, 0.0f}, 1.5f),
                         gatePaints.figure[static_cast<size_t>(part)]);
                 // The lintel is 0.5 deep, so its face is at -0.25; at -0.3 the text stands just
                 // in front of it instead of inside.
                 GameObject& name = Child(sign, "Label", {0.0f, 4.5f, -0.3f});
                 auto& text = name.AddComponent<engine::TextMesh>(label);
                 text.characterSize = 0.9f;
                 text.anchor = engine::TextAnchor::MiddleCenter;
                 text.alignment = engine::TextAlignment::Center;
                 text.color = engine::Color::white;
                 // Hidden only now, after the figure's renderer has been looked up and recorded.
                 sign.SetActive(false);
                 gateLook.partSigns.emplace_back(sign);
             }
             // Comes last, when all painted renderers and signs are recorded. No kind, -1,
             // corresponds to index 0 of the paints, the plain gate.
             gateLook.ShowKind(-1);
         })});
    BuildTiers();

    // DNA is a double helix in its kind's colour, so the runner sees which monster it feeds.
    std::vector<Template> items;
    // One template per kind. The closure takes `kind` and `strand` by value, since both end with
    // this pass of the loop.
    for (int k = 0; k < kCharacterKinds; ++k) {
        const auto kind = static_cast<CharacterType>(k);
        std::shared_ptr<engine::Material> strand = content::KindMaterial(k);
        strand->SetEmission(0.3f);
        items.push_back(Named("DNA " + std::string(ToString(kind)), "Item", [kind, strand](GameObject& root) {
            root.AddComponent<DNA>().type = kind;
            Trigger(root, Vector3(1.0f));
            GameObject& body = Child(root, "Body");
            auto& turn = body.AddComponent<AutoRotate>();
            turn.Axis = RotateAxis::Y;
            turn.Speed = 120.0f;
            ShowModel(body, "Helix", content::DnaModel(), strand);
        }));
    }
    Fill(LevelPools::Items, std::move(items));
    // The second key lies on the road, under the coins' height, for the runner to pass over.
    const std::shared_ptr<engine::Mesh> key = content::KeyModel().mesh;
    // Both keys share one mesh and one material. The low one moves trigger and body down by 1.5,
    // so it spans -2 to -1 relative to its spawn point.
    Fill(LevelPools::Key, {Pickup("Key", "Key", engine::Vec3::zero, Vector3(1.0f), looks.key, key, true),
                           Pickup("Low Key", "Key", {0.0f, -1.5f, 0.0f}, Vector3(1.0f), looks.key, key, true)});

    // Each effect is one burst of particles that plays when the pool spawns it.
    struct Burst {
        // Serves as the template's name and again as the key for Preload below, so the two cannot
        // drift apart.
        std::string_view name;
        engine::Color color;
        int count;
        float speed;
        // Scales the pull of gravity: positive values make the particles fall, and the negative
        // ones of Upgrade and HitSmoke let them drift upwards.
        float gravity;
    };
    const Burst bursts[] = {
        {LevelPools::Upgrade, {1.0f, 0.85f, 0.2f, 1.0f}, 24, 5.0f, -0.2f},
        {LevelPools::Shield, {0.3f, 0.9f, 1.0f, 1.0f}, 20, 3.0f, 0.0f},
        {LevelPools::HitSmoke, {0.55f, 0.55f, 0.55f, 1.0f}, 14, 2.0f, -0.1f},
        {LevelPools::Confetti, {1.0f, 0.4f, 0.7f, 1.0f}, 40, 7.0f, 0.6f},
        {LevelPools::CoinSplash, {1.0f, 0.9f, 0.1f, 1.0f}, 12, 4.0f, 0.8f},
        {LevelPools::WaterSplash, {0.3f, 0.6f, 1.0f, 1.0f}, 30, 6.0f, 1.0f},
        {LevelPools::FrostBurst, {0.85f, 0.95f, 1.0f, 1.0f}, 24, 4.0f, 0.2f},
        {LevelPools::DustPoof, {0.8f, 0.7f, 0.5f, 1.0f}, 16, 2.5f, 0.1f},
    };
    std::vector<Template> effects;
    for (const Burst& b : bursts) {
        // `b` is captured by value because `bursts` is a local array that is gone when the pool
        // builds another instance.
        effects.push_back(Template(std::string(b.name), [b](GameObject& root) {
            auto& fx = root.AddComponent<engine::ParticleSystem>();
            fx.main.loop = false;
            fx.main.duration = 0.5f;
            fx.main.startLifetime = 0.7f;
            fx.main.startSpeed = b.speed;
            fx.main.startSize = 0.3f;
            fx.main.startColor = b.color;
            fx.main.gravityModifier = b.gravity;
            // Particles already in the air stay where they are when the object that emitted them
            // moves.
            fx.main.simulationSpace = engine::ParticleSimulationSpace::World;
            // With no steady rate, the burst at time 0 is the only source, so an instance emits
            // exactly b.count particles. They all start together and are gone after their lifetime
            // of 0.7.
            fx.emission.rateOverTime = 0.0f;
            fx.emission.bursts = {{0.0f, b.count}};
            fx.shape.shape = engine::ParticleShape::Sphere;
            fx.shape.radius = 0.3f;
            fx.sizeOverLifetime.enabled = true;
            // One burst is all it ever shows: room for that, made with the instance.
            fx.main.maxParticles = b.count;
            // Must follow the line that sets maxParticles, so that room is made for the burst's
            // own count.
            fx.ReserveParticles();
        }));
    }
    Fill(LevelPools::VFX, std::move(effects));
    // Built with the level, so that pickups and hits never build one mid-run: a confetti burst
    // for every piece of DNA a level can hold (they stay until the endpoint), a few of the rest.
    constexpr int kConfettiKept = 48;
    // With eight effects this makes 48 confetti bursts and 8 of each of the other seven, 104
    // instances in all.
    constexpr int kOtherBurstsKept = 8;
    // Has to come after the Fill above: the pool and its templates must exist before they can be
    // preloaded by name.
    if (engine::SpawnPool* pool = engine::Engine::Current().pools().GetPool(LevelPools::VFX))
        for (const Burst& b : bursts) pool->Preload(b.name, b.name == LevelPools::Confetti ? kConfettiKept : kOtherBurstsKept);
}

}  // namespace ovorun
