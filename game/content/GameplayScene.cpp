#include "game/content/GameplayScene.h"

#include <fmt/format.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/math/Math.h"
#include "engine/object/FindObjects.h"
#include "engine/object/Layers.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Color.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/content/EndOfRoad.h"
#include "game/content/MonsterLook.h"
#include "game/content/RoadModels.h"
#include "game/content/LevelTemplates.h"
#include "game/content/PlayerTemplate.h"
#include "game/content/RewardPickups.h"
#include "game/content/SceneBuild.h"
#include "game/content/ThemeScenery.h"
#include "game/content/Tuning.h"
#include "game/core/GameManager.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SceneController.h"
#include "game/flow/WorldManager.h"
#include "game/flow/World_SO.h"
#include "game/level/environment/CloudPattern.h"
#include "game/level/environment/Clouds.h"
#include "game/level/environment/EnvironmentController.h"
#include "game/level/obstacles/AutoRotate.h"
#include "game/level/environment/EnvironmentMod.h"
#include "game/level/environment/Ocean.h"
#include "game/level/environment/SlideOcean.h"
#include "game/level/boss/EnemyController.h"
#include "game/level/map/Map.h"
#include "game/level/spawn/SpawnManager.h"
#include "game/player/CharacterType.h"
#include "game/player/PlayerController.h"

namespace ovorun {
namespace {

using content::Box;
using content::Child;
using content::Colored;
using engine::GameObject;
using engine::Material;
using engine::Vector3;
using Road = GameplayRoad;

constexpr int kSkins = 3;
constexpr float kDeckHeight = 1.5f;
// The checkpoint stands this many blocks before the corner: the runner turns over
// rotateSmoothTime while running on, and comes out of the turn on the new centre line.
constexpr float kTurnLead = 0.24f;
// How far the boss stands past the fight position, along the road.
constexpr float kBossAhead = 6.0f;
constexpr float kDnaSpin = 120.0f;  // degrees a second
constexpr float kKerbWidth = 0.6f;
constexpr float kKerbTop = 0.2f;
constexpr float kKerbHeight = 1.4f;

// A cube of `size` whose renderer sits at child path "Mesh/Renderer" of `piece` (the path the
// map's skinning reads).
void Slab(GameObject& piece, const Vector3& size, const Vector3& center) {
    content::Visual(Child(piece, "Mesh"), "Renderer", nullptr, nullptr, center, size);
}

GameObject& Marker(GameObject& parent, const std::string& name, const char* tag, float block,
                   const Vector3& size) {
    GameObject& go = Child(parent, name, Road::Block(block));
    go.transform().SetLocalRotation(Road::Heading(block));
    go.SetTag(tag);
    Box(go, size, {0.0f, size.y / 2.0f, 0.0f}, true);
    return go;
}

// A detour over block b: two bridge halves ("Left", "Right" with their decks) whose renderers the
// map skins at 0/0/0 and 1/0/0, the site triggers that keep the runner on the bridge's side, and
// the ramp trigger that makes the climb physical.
GameObject& Detour(GameObject& map, const std::string& name, int b) {
    GameObject& module = Child(map, name, Road::Block(static_cast<float>(b)));
    const float half = Road::kSpacing / 2.0f;
    for (const char* side : {"Left", "Right"}) {
        const float sign = side[0] == 'L' ? -1.0f : 1.0f;
        GameObject& bridge = Child(module, side);
        Slab(bridge, {4.0f, 0.4f, Road::kSpacing}, {sign * 3.5f, kDeckHeight, 0.0f});
        GameObject& deck = Child(bridge, "Deck", {sign * 3.5f, kDeckHeight, 0.0f});
        deck.SetTag(sign < 0.0f ? "SpecialRoadLeft" : "SpecialRoadRight");
        Box(deck, {4.0f, 0.4f, Road::kSpacing}, engine::Vec3::zero, false);
    }
    // After both bridges, which must stay children 0 and 1.
    for (float sign : {-1.0f, 1.0f}) {
        GameObject& site =
            Child(module, sign < 0.0f ? "Site Left" : "Site Right", {sign * 3.0f, 0.0f, -half});
        site.SetTag(sign < 0.0f ? "BridgeWrapperLeft" : "BridgeWrapperRight");
        Box(site, {6.0f, 3.0f, Road::kSpacing * 1.5f}, {0.0f, 1.5f, 0.0f}, true);
    }
    GameObject& ramp = Child(module, "Ramp", {0.0f, 0.0f, -half});
    ramp.SetTag("SpecialRoadIN");
    Box(ramp, {2.0f * Road::kHalfWidth, 2.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, true);
    return module;
}

struct Skins {
    std::vector<std::shared_ptr<Material>> road, module, bridge;
};

Skins MakeSkins() {
    Skins s;
    // Mid-toned and saturated, so the road stands apart from every sky, the sea and a bright sun.
    const std::array<std::array<uint8_t, 3>, kSkins> tones = {
        {{105, 112, 135}, {200, 92, 70}, {125, 92, 195}}};
    for (int i = 0; i < kSkins; ++i) {
        const auto& t = tones[i];
        const std::string n = std::to_string(i);
        s.road.push_back(Colored("Road " + n, t[0], t[1], t[2]));
        // Tiles two units square on a half block (6 by 20): their rows stream past the runner.
        s.road.back()->SetMainTexture("Tiles");
        s.road.back()->SetMainTextureScale({1.5f, 5.0f});
        s.module.push_back(Colored("Module " + n, t[0] / 2, t[1] / 2, t[2] / 2));
        // The arena's floor (24 by 20) tiled like the road it carries on from.
        s.module.back()->SetMainTexture("Tiles");
        s.module.back()->SetMainTextureScale({6.0f, 5.0f});
        s.bridge.push_back(Colored("Bridge " + n, t[2], t[1], t[0]));
    }
    return s;
}

// Both kerbs of a block in one mesh, one draw: each a cube stretched to the kerb with the cube's
// own texture coordinates, so the banding runs along it.
std::shared_ptr<engine::Mesh> KerbPair() {
    const engine::Mesh& cube = *engine::Primitives::Cube();
    const Vector3 size{kKerbWidth, kKerbHeight, Road::kSpacing};
    std::vector<Vector3> vertices, normals;
    std::vector<engine::Vector2> uv;
    std::vector<uint32_t> triangles;
    for (float side : {-1.0f, 1.0f}) {
        const Vector3 centre{side * (Road::kHalfWidth + kKerbWidth / 2.0f), kKerbTop - kKerbHeight / 2.0f, 0.0f};
        const auto first = static_cast<uint32_t>(vertices.size());
        for (const Vector3& v : cube.vertices()) vertices.push_back(centre + v * size);
        normals.insert(normals.end(), cube.normals().begin(), cube.normals().end());
        uv.insert(uv.end(), cube.uv().begin(), cube.uv().end());
        for (uint32_t i : cube.triangles()) triangles.push_back(first + i);
    }
    auto mesh = std::make_shared<engine::Mesh>("Kerbs");
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(triangles);
    return mesh;
}

// The road in the map's own space (forward = +Z); the map object is the road's root.
engine::Template MapTemplate() {
    return engine::Template("Map", [](GameObject& root) {
        auto& map = root.AddComponent<Map>();
        map.startPoint = Child(root, "StartPoint");
        const std::shared_ptr<engine::Mesh> kerbs = KerbPair();
        auto kerb = Colored("Kerb", 245, 242, 235);
        kerb->SetMainTexture("Checker");
        kerb->SetMainTextureScale({0.5f, 10.0f});
        for (int b = 0; b < Road::kBlocks; ++b) {
            const float at = static_cast<float>(b);
            GameObject& block = Child(root, "Block " + std::to_string(b), Road::Block(at));
            block.transform().SetLocalRotation(Road::Heading(at));
            block.SetTag("Road");
            // The surface is the block's origin; the body hangs below it.
            Box(block, {2.0f * Road::kHalfWidth, 1.0f, Road::kSpacing}, {0.0f, -0.5f, 0.0f}, false);
            for (const char* half : {"Left", "Right"}) {
                const float x = (half[0] == 'L' ? -0.5f : 0.5f) * Road::kHalfWidth;
                Slab(Child(block, half), {Road::kHalfWidth, 1.0f, Road::kSpacing}, {x, -0.5f, 0.0f});
            }
            // Banded kerbs just outside the lanes, a little above the surface and down past its
            // underside: the road's edge and thickness read from afar. Shown only, never touched.
            content::Visual(block, "Kerbs", kerbs, kerb)
                .GetComponent<engine::MeshRenderer>()
                ->shadowCastingMode = engine::ShadowCastingMode::Off;  // too thin to shade anything
        }
        // The arena's floor, where the fight happens: the map's module.
        const float fight = static_cast<float>(Road::kFightBlock);
        GameObject& module = Child(root, "Module", Road::Block(fight));
        module.transform().SetLocalRotation(Road::Heading(fight));
        GameObject& body = Child(module, "Body");
        // A hair below the road's surface where the two overlap, so neither flickers through the other.
        content::Visual(body, "Mesh", nullptr, nullptr, {0.0f, -0.53f, 0.0f}, {24.0f, 1.0f, Road::kSpacing});
        Box(body, {24.0f, 1.0f, Road::kSpacing}, {0.0f, -0.5f, 0.0f});
        // The corner of the turn, so the road has no gap on its outer side (not a block of the layout).
        GameObject& corner = Child(root, "Corner", Road::Block(Road::kTurnBlock));
        corner.transform().SetLocalRotation(engine::Quat::Euler(0.0f, Road::kTurnYaw / 2.0f, 0.0f));
        content::Visual(corner, "Mesh", nullptr, nullptr, {0.0f, -0.52f, 0.0f},
                        {2.0f * Road::kHalfWidth, 1.0f, 2.0f * Road::kHalfWidth});
        Box(corner, {2.0f * Road::kHalfWidth, 1.0f, 2.0f * Road::kHalfWidth}, {0.0f, -0.5f, 0.0f});
        map.module = module;
        map.moduleA1 = Detour(root, "ModuleA1", 5);
        map.moduleA2 = Detour(root, "ModuleA2", 13);
        map.endPoint = Child(root, "EndPoint", Road::Block(static_cast<float>(Road::kBlocks)));

        const Vector3 across{2.0f * Road::kHalfWidth, 6.0f, 2.0f};
        Marker(root, "OffController", "OffController", static_cast<float>(Road::kOffControllerBlock), across);
        Marker(root, "Endpoint", "Endpoint", static_cast<float>(Road::kEndpointBlock), across);
        GameObject& checkpoint = Marker(root, "Checkpoint", "Checkpoint", Road::kTurnBlock - kTurnLead, across);
        checkpoint.SetLayer(engine::Layers::NamedLayer(kCheckpointLayer));
        // One sea under everything, below the road's underside: what falls off lands in it.
        GameObject& water = Child(root, "Water", {0.0f, -2.0f, 250.0f});
        water.SetTag("Water");
        Box(water, {800.0f, 1.0f, 900.0f}, engine::Vec3::zero, true);
        auto sea = Colored("Sea", 60, 150, 210);
        sea->SetMainTexture("Water");
        sea->SetMainTextureScale({40.0f, 45.0f});
        GameObject& seaMesh = content::Visual(water, "Sea", engine::Primitives::Quad(), sea, {0.0f, 0.45f, 0.0f},
                                              {800.0f, 900.0f, 1.0f});
        // The quad faces -Z; laid flat it faces up.
        seaMesh.transform().SetLocalRotation(engine::Quat::Euler(90.0f, 0.0f, 0.0f));
        // Nothing lies under the sea for it to shade.
        if (auto* renderer = seaMesh.GetComponent<engine::MeshRenderer>())
        {
            renderer->shadowCastingMode = engine::ShadowCastingMode::Off;
            renderer->receiveShadows = false;  // what casts runs on the road: the sea's half of the screen skips the lookups
        }
        seaMesh.AddComponent<SlideOcean>();
        seaMesh.AddComponent<Ocean>();

        const Skins skins = MakeSkins();
        map.roadMats = skins.road;
        map.moduleMats = skins.module;
        map.bridgeMats = skins.bridge;
    });
}

// A DNA model per kind: the world's look of each carrier.
World_SO MakeWorld(int w) {
    World_SO world;
    for (int k = 0; k < kCharacterKinds; ++k) {
        const auto kind = static_cast<CharacterType>(k);
        // A turning double helix in the kind's own colour (the one its monster wears), brighter
        // in the second world.
        auto look = Colored(fmt::format("{} DNA", ToString(kind)), content::KindColor(k));
        look->SetEmission(w == 0 ? 0.3f : 0.45f);
        world.listDna.emplace_back(fmt::format("W{} {}", w, ToString(kind)), [look](GameObject& root) {
            GameObject& mesh = Child(root, "Helix");
            auto& turn = mesh.AddComponent<AutoRotate>();
            turn.Axis = RotateAxis::Y;
            turn.Speed = kDnaSpin;
            mesh.AddComponent<engine::MeshFilter>(content::DnaModel().mesh);
            mesh.AddComponent<engine::MeshRenderer>(look);
        });
        world.eggMaterials.push_back(fmt::format("{} Egg", ToString(kind)));
    }
    world.roadMaterial = fmt::format("Road {}", w);
    return world;
}

std::shared_ptr<const CloudPattern> MakeCloudPattern() {
    // Clouds of a few overlapping lobes each, small and large, on a 32 × 32 repeat with clear sky
    // between them: lumpy outlines rather than discs, enough to break the horizon.
    auto pattern = std::make_shared<CloudPattern>(32, 32);
    const std::array<std::array<int, 3>, 16> blobs = {{{6, 6, 3},    {9, 7, 2},   {4, 8, 2},   {20, 10, 3},
                                                      {23, 9, 2},   {18, 12, 2}, {22, 13, 1}, {12, 24, 2},
                                                      {14, 25, 2},  {10, 26, 1}, {27, 26, 3}, {29, 23, 2},
                                                      {25, 28, 1},  {28, 4, 1},  {3, 18, 2},  {5, 17, 1}}};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            for (const auto& b : blobs)
                if ((x - b[0]) * (x - b[0]) + (y - b[1]) * (y - b[1]) <= b[2] * b[2])
                    pattern->SetAlpha(x, y, 255);
    return pattern;
}

// A service the scene needs, unless one already lives (found in the loaded scenes:
// the game manager never registers itself, so asking the singleton is not enough).
template <typename T>
T* MakeSingleton(engine::Scene& scene, const char* name) {
    if (T::HasInstance() || engine::FindObjectOfType<T>(true)) return nullptr;
    return &scene.CreateGameObject(name).AddComponent<T>();
}

}  // namespace

engine::Vector3 GameplayRoad::Block(float b) {
    if (b <= kTurnBlock) return {0.0f, 0.0f, kSpacing * b};
    const Vector3 corner{0.0f, 0.0f, kSpacing * kTurnBlock};
    return corner + Heading(b) * Vector3(0.0f, 0.0f, kSpacing * (b - kTurnBlock));
}

engine::Quaternion GameplayRoad::Heading(float b) {
    return engine::Quat::Euler(0.0f, Yaw(b), 0.0f);
}

void BuildGameplayScene(engine::Scene& scene) {
    engine::Engine& engine = engine::Engine::Current();
    // What outlives the scene (the game manager and the reloader) goes where loads keep it.
    engine::Scene& persistent = engine.scenes().persistentScene();
    MakeSingleton<GameManager>(persistent, "GameManager");
    MakeSingleton<SceneController>(persistent, "SceneController");
    MakeSingleton<LevelManager>(scene, "LevelManager");
    if (WorldManager* worlds = MakeSingleton<WorldManager>(scene, "WorldManager")) {
        worlds->worlds.push_back(MakeWorld(0));
        worlds->worlds.push_back(MakeWorld(1));
    }

    GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.SetTag(engine::Camera::kMainCameraTag);
    cameraObject.transform().SetPosition({0.0f, 9.0f, -12.0f});
    cameraObject.transform().SetRotation(engine::Quat::Euler(25.0f, 0.0f, 0.0f));
    auto& camera = cameraObject.AddComponent<engine::Camera>();

    GameObject& sun = scene.CreateGameObject("Directional Light");
    sun.transform().SetRotation(engine::Quat::Euler(50.0f, -30.0f, 0.0f));
    auto& sunLight = sun.AddComponent<engine::Light>(engine::LightType::Directional);
    sunLight.intensity = 1.1f;
    // Soft, not black: the shadow grounds what stands on the road without hiding it.
    sunLight.shadows = engine::LightShadows::Soft;
    sunLight.shadowStrength = 0.55f;

    BuildLevelPools();
    if (!Map::HasInstance()) engine::Instantiate(MapTemplate());
    if (SpawnManager* spawn = MakeSingleton<SpawnManager>(scene, "SpawnManager")) {
        spawn->itemPerSet = 3;
        spawn->coinPerSet = 6;
        spawn->offsetZ = Road::kSpacing;
    }
    if (EnvironmentController* env = MakeSingleton<EnvironmentController>(scene, "EnvironmentController")) {
        env->normalSkyboxs = {Colored("Sky Day", 140, 200, 250), Colored("Sky Dusk", 240, 160, 170)};
        env->oceanSkyboxs = {Colored("Sky Sea", 90, 170, 220)};
        env->galaxSkyboxs = {Colored("Sky Stars", 20, 10, 50)};
        env->fireSkyboxs = {Colored("Sky Ember", 120, 40, 20)};
        for (int m = 0; m < kEnvironmentModCount; ++m)
            env->listEnvironment.emplace_back(BuildThemeScenery(scene, static_cast<EnvironmentMod>(m)));
    }
    if (Clouds* clouds = MakeSingleton<Clouds>(scene, "Clouds")) {
        clouds->cloudPattern = MakeCloudPattern();
        // Rounded puffs shaded by their vertex colours, standing clear of the fog as the sky does.
        clouds->cloudStyle = CloudStyle::Puffs;
        clouds->cloudMaterial = Colored("Cloud", 232, 236, 245);
        clouds->cloudMaterial->SetEmission(0.1f);
        clouds->cloudMaterial->SetFogged(false);
    }

    GameObject& startPos = scene.CreateGameObject("startPos");
    startPos.transform().SetPosition(Road::Block(0.0f));
    const float fight = static_cast<float>(Road::kFightBlock);
    GameObject& fightPosition = scene.CreateGameObject("fightPosition");
    fightPosition.transform().SetPositionAndRotation(Road::Block(fight), Road::Heading(fight));
    GameObject& runner = engine::Instantiate(
        PlayerTemplate(Tuning::Load(), {startPos.transform(), fightPosition.transform()}), startPos.transform().position());

    // Past the road: the boss at the far edge of the arena, the bonus zone from there on.
    const Vector3 ahead = Road::Heading(fight) * Vector3(0.0f, 0.0f, 1.0f);
    EnemyController& boss = BuildBossArena(scene, Road::Block(fight) + ahead * kBossAhead, Road::kTurnYaw);
    BuildBonusZone(scene, Road::Block(fight + 0.5f), Road::kTurnYaw);
    content::BuildRewardPickups(scene);
    engine::Transform& island = BuildEggIsland(scene, Road::Block(10.0f) + Vector3(-70.0f, 0.0f, 0.0f));
    BuildCameraRig(scene, camera,
                   {&runner.transform(), &runner.GetComponentInChildren<PlayerController>()->transform(),
                    &fightPosition.transform(), &island, &boss});

    // Last, so everything above is listening when the controller announces its first state.
    if (GameController* controller = MakeSingleton<GameController>(scene, "GameController"))
        controller->cameraMain = camera;
}

}  // namespace ovorun
