#pragma once
// Dresses each level in one of the five themes, drawn at random when the
// controller is created, when it starts and on every entry into PrePlay: the
// theme's sky (entry Level mod count of its sky list; an empty list keeps the
// sky as it is), its scenery set (only listEnvironment[theme] is active) and the
// road skin (2 for Galaxy, else (Level / 3 + 1) mod the map's skin count),
// applied through the RoadSkin service, and a distance fog in the sky's horizon
// colour, so the road and the sea fade into the sky. The bonus splash and the clouds read
// currentMod.

#include <memory>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/core/EventParam.h"
#include "game/core/Singleton.h"
#include "game/level/environment/EnvironmentMod.h"

namespace engine {
class Material;
}

namespace ovorun {

class EnvironmentController : public Singleton<EnvironmentController> {
public:
    static constexpr const char* TypeName() { return "EnvironmentController"; }

    // Sky materials per theme (scene data); Normal and Desert share normalSkyboxs.
    std::vector<std::shared_ptr<engine::Material>> galaxSkyboxs;
    std::vector<std::shared_ptr<engine::Material>> normalSkyboxs;
    std::vector<std::shared_ptr<engine::Material>> oceanSkyboxs;
    std::vector<std::shared_ptr<engine::Material>> fireSkyboxs;
    EnvironmentMod currentMod = EnvironmentMod::Normal;
    std::shared_ptr<engine::Material> currentSkybox;
    // One scenery set per theme, indexed by EnvironmentMod.
    std::vector<engine::Ref<engine::GameObject>> listEnvironment;

    // The skin Galaxy always uses.
    static constexpr int kGalaxyRoadSkin = 2;

    // Draws a theme and applies it.
    void UpdateEnvironment();
    // Applies `mod` as the current theme: sky, scenery, road skin, cloud height.
    void ApplyEnvironment(EnvironmentMod mod);
    // The sky list of a theme.
    const std::vector<std::shared_ptr<engine::Material>>& SkyboxesOf(EnvironmentMod mod) const;
    // The road skin of a theme at `level` with `skinCount` skins; -1 when there is none to apply.
    static int RoadSkinOf(EnvironmentMod mod, int level, int skinCount);
    // Where a theme's linear fog starts and where it hides everything, world units from the camera.
    struct FogRange {
        float start;
        float end;
    };
    static FogRange FogOf(EnvironmentMod mod);

    // Draws the first theme (after the singleton's own step).
    void Awake() override;
    // Listens for state changes and dresses the level.
    void Start() override;
    void OnDestroy() override;

private:
    static EnvironmentMod DrawMod();
    void OnStateChanged(const EventParam& param);
    void ApplyRoadSkin(EnvironmentMod mod, int level);

    bool listening_ = false;
};

}  // namespace ovorun
