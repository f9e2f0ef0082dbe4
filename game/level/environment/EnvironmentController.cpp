/*
 * Picks a theme and pushes it out to the sky, fog, scenery, road and clouds. A draw flows from
 * UpdateEnvironment into ApplyEnvironment, which records the theme first and then updates each
 * part from it and the player's level. Start and the state listener both enter by that path, while
 * Awake merely stores a theme. The helpers that choose sky list, road skin and fog change nothing
 * themselves.
 */
#include "game/level/environment/EnvironmentController.h"

#include "engine/core/Delegate.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/GameManager.h"
#include "game/flow/GameController.h"
#include "game/level/environment/Clouds.h"
#include "game/level/environment/RoadSkin.h"

namespace ovorun {

namespace {
// Keeps the result in 0..count-1 for negative values too: -1 with count 4 gives 3. count must be
// above 0, which the callers check first.
int PositiveMod(int value, int count) {
    return ((value % count) + count) % count;
}

// Falls back to level 1 when there is no game manager.
int CurrentLevel() {
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->Data.User.Level : 1;
}
}  // namespace

// The cast needs the enum values to run from 0 without gaps and kEnvironmentModCount to match
// them.
EnvironmentMod EnvironmentController::DrawMod() {
    return static_cast<EnvironmentMod>(engine::Random::Global().Range(0, kEnvironmentModCount));
}

// Gives currentMod a drawn value before Start, without touching the scene. Start draws again, so
// this theme may not be the one shown.
void EnvironmentController::Awake() {
    Singleton<EnvironmentController>::Awake();
    if (IsDestroying()) return;  // a later copy must not redraw the live theme
    currentMod = DrawMod();
}

void EnvironmentController::Start() {
    RegisterListener(this, GameEvent::TransitionState,
                     engine::Bind<&EnvironmentController::OnStateChanged>(this));
    listening_ = true;
    UpdateEnvironment();
}

void EnvironmentController::OnDestroy() {
    if (listening_)
        RemoveListener(this, GameEvent::TransitionState,
                       engine::Bind<&EnvironmentController::OnStateChanged>(this));
}

// An event that carries no state is judged by the game's current state instead.
void EnvironmentController::OnStateChanged(const EventParam& param) {
    const GameState state = param.IsState() ? param.AsState() : GameController::CurrentState;
    if (state == GameState::PrePlay) UpdateEnvironment();
}

void EnvironmentController::UpdateEnvironment() {
    ApplyEnvironment(DrawMod());
}

// Returns a reference to the member list, so no materials are copied. Normal, Desert and a value
// outside the enum end at the normal list.
const std::vector<std::shared_ptr<engine::Material>>& EnvironmentController::SkyboxesOf(
    EnvironmentMod mod) const {
    switch (mod) {
        case EnvironmentMod::Ocean:
            return oceanSkyboxs;
        case EnvironmentMod::Galaxy:
            return galaxSkyboxs;
        case EnvironmentMod::Fire:
            return fireSkyboxs;
        case EnvironmentMod::Normal:
        case EnvironmentMod::Desert:
            break;
    }
    return normalSkyboxs;
}

// Integer division changes the skin every three levels: with 4 skins, levels 1 and 2 give 1,
// levels 3 to 5 give 2, and level 9 gives 4 mod 4 = 0. Galaxy gets -1 rather than a substitute
// when the map has fewer than 3 skins.
int EnvironmentController::RoadSkinOf(EnvironmentMod mod, int level, int skinCount) {
    if (skinCount <= 0) return -1;
    if (mod == EnvironmentMod::Galaxy) return kGalaxyRoadSkin < skinCount ? kGalaxyRoadSkin : -1;
    return PositiveMod(level / 3 + 1, skinCount);
}

EnvironmentController::FogRange EnvironmentController::FogOf(EnvironmentMod mod) {
    // Near enough that the road's end melts into the sky rather than stopping at a line, far enough
    // that the next gates and traps read in full colour. Dark skies close in sooner: a black fog
    // over a long road reads as a hole.
    switch (mod) {
        case EnvironmentMod::Galaxy:
            return {45.0f, 130.0f};
        case EnvironmentMod::Fire:
            return {50.0f, 150.0f};
        case EnvironmentMod::Ocean:
            return {60.0f, 180.0f};
        case EnvironmentMod::Normal:
        case EnvironmentMod::Desert:
            break;
    }
    return {60.0f, 170.0f};
}

// currentMod is set first because the clouds read it in the SetPosition call at the end.
void EnvironmentController::ApplyEnvironment(EnvironmentMod mod) {
    currentMod = mod;
    const int level = CurrentLevel();
    ApplyRoadSkin(mod, level);

    const auto& skies = SkyboxesOf(mod);
    // Level 7 with 3 skies takes entry 1. With an empty list the previous sky stays, and the fog
    // below is coloured from it.
    if (!skies.empty()) currentSkybox = skies[PositiveMod(level, static_cast<int>(skies.size()))];

    // Empty references are skipped; a theme with no entry in the list leaves every listed set
    // inactive.
    for (size_t i = 0; i < listEnvironment.size(); ++i)
        if (engine::GameObject* scenery = listEnvironment[i].get())
            scenery->SetActive(static_cast<int>(i) == static_cast<int>(mod));

    // Until some sky has been chosen, fog and lighting are left as they are.
    if (currentSkybox) {
        engine::RenderSettings& look = engine::RenderSettings::Current();
        look.skybox = currentSkybox;
        const FogRange fog = FogOf(mod);
        look.fog = true;
        look.fogMode = engine::FogMode::Linear;
        look.fogColor = engine::RenderSettings::SkyHorizon(currentSkybox->color());
        look.fogStartDistance = fog.start;
        look.fogEndDistance = fog.end;
        // Comes after the new skybox is stored, so the lighting is refreshed with this sky in
        // place.
        engine::RenderSettings::RefreshEnvironmentLighting();
    }
    // The clouds also follow every state change, but may hear of this one before the new theme was drawn.
    if (Clouds::HasInstance()) Clouds::Instance()->SetPosition();
}

void EnvironmentController::ApplyRoadSkin(EnvironmentMod mod, int level) {
    // Looked up on each call, as the map may come and go between levels.
    RoadSkin* road = engine::Engine::Current().Service<RoadSkin>();
    if (!road) return;
    const int count = road->SkinCount();
    const int skin = RoadSkinOf(mod, level, count);
    if (skin < 0) {
        engine::Log::Warning(
            "EnvironmentController: the map has {} road skins; none fits theme {}, so the road "
            "keeps its skin.",
            count, ToString(mod));
        return;
    }
    // RoadSkinOf has kept skin below SkinCount(), as LoadMap requires.
    road->LoadMap(skin);
}

}  // namespace ovorun
