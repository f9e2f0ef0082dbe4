/*
 * Builds the islands of one theme under a single root object. LookOf picks the palette,
 * BuildThemeScenery turns it into three materials shared by all the islands, and each finished
 * island is handed to the UnderWater component on the root. The themes share one layout and one
 * set of meshes; colour, glow and height tell them apart. Nothing is random: sizes and places come
 * from the island's index, so every build gives the same result.
 */
#include "game/content/ThemeScenery.h"

#include <cmath>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "engine/math/Math.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "game/content/GameplayScene.h"
#include "game/content/SceneBuild.h"
#include "game/level/environment/EnvironmentMod.h"
#include "game/level/environment/UnderWater.h"

namespace ovorun {

namespace {

using content::Colored;
using engine::GameObject;
using engine::Vector3;

struct ThemeLook {
    // Shore, hill and features, in that order.
    engine::Color ground, top, accent;
    bool floating;  // lifted off the sea (the stars)
};

ThemeLook LookOf(EnvironmentMod mod) {
    using C = engine::Color;
    switch (mod) {
        case EnvironmentMod::Ocean:
            return {C::FromBytes(240, 225, 180), C::FromBytes(250, 120, 140), C::FromBytes(60, 200, 190), false};
        case EnvironmentMod::Galaxy:
            return {C::FromBytes(90, 80, 130), C::FromBytes(160, 140, 220), C::FromBytes(250, 240, 160), true};
        case EnvironmentMod::Desert:
            return {C::FromBytes(230, 190, 120), C::FromBytes(210, 160, 90), C::FromBytes(90, 150, 70), false};
        case EnvironmentMod::Fire:
            return {C::FromBytes(70, 50, 45), C::FromBytes(110, 60, 40), C::FromBytes(255, 120, 30), false};
        case EnvironmentMod::Normal:
        // A value outside the enum gets the Normal palette, so there is always a look to build
        // with.
        default:
            return {C::FromBytes(225, 210, 160), C::FromBytes(110, 190, 90), C::FromBytes(60, 140, 60), false};
    }
}

}  // namespace

engine::GameObject& BuildThemeScenery(engine::Scene& scene, EnvironmentMod mod) {
    GameObject& set = scene.CreateGameObject(fmt::format("Scenery {}", ToString(mod)));
    const ThemeLook look = LookOf(mod);
    auto ground = Colored(fmt::format("{} shore", ToString(mod)), look.ground);
    auto top = Colored(fmt::format("{} land", ToString(mod)), look.top);
    auto accent = Colored(fmt::format("{} accent", ToString(mod)), look.accent);
    // Set once on the shared accent material, so every feature of the set glows while shores and
    // hills stay unlit by it.
    if (mod == EnvironmentMod::Fire || mod == EnvironmentMod::Galaxy) accent->SetEmission(0.6f);

    auto& swell = set.AddComponent<UnderWater>();
    // Islands in pairs along the straight road, far enough out to leave the lanes clear.
    constexpr int kIslands = 8;
    for (int i = 0; i < kIslands; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        // Odd multiples of the spacing: 1, 3, 5 and so on to 15 for the last island. With the side
        // flipping each time, left and right alternate along the road.
        const float along = GameplayRoad::kSpacing * (1.0f + 2.0f * static_cast<float>(i));
        // The remainder scatters sizes without a random source: 6, 8, 10, 7, 9, 6, 8, 10 for
        // islands 0 to 7.
        const float size = 6.0f + static_cast<float>((i * 7) % 5);
        // The distance from the centre line varies the same way, between 34 and 42: island 1
        // stands at x = 38, island 2 at x = -42.
        const Vector3 at{side * (34.0f + static_cast<float>((i * 13) % 9)), look.floating ? 6.0f : -2.0f, along};
        GameObject& island = content::Child(set, fmt::format("Island {}", i), at);
        content::Visual(island, "Shore", engine::Primitives::Cylinder(10), ground, Vector3(0.0f),
                        {size * 1.3f, 0.6f, size * 1.3f});
        content::Visual(island, "Hill", engine::Primitives::Sphere(10), top, {0.0f, 0.8f, 0.0f},
                        {size, size * 0.5f, size});
        // A few tall features: trees, coral, crystals, cacti or glowing rocks, by theme.
        for (int k = 0; k < 3; ++k) {
            // 2.1 radians is close to a third of a circle, so the three features spread around the
            // hill. Adding the index turns the arrangement from one island to the next.
            const float a = static_cast<float>(k) * 2.1f + static_cast<float>(i);
            // Scales with the island: at size 10 a feature stands 3 units from the centre and 3.5
            // up.
            const Vector3 spot{std::sin(a) * size * 0.3f, size * 0.35f, std::cos(a) * size * 0.3f};
            content::Visual(island, "Feature", engine::Primitives::Capsule(8), accent, spot,
                            {0.8f, 1.6f + static_cast<float>(k) * 0.4f, 0.8f});
        }
        // Registers the parent object, so shore, hill and features move as one.
        swell.islands.emplace_back(island);
    }
    return set;
}

}  // namespace ovorun
