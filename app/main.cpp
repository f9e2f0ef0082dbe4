// ovorun: the game's executable. The window arrives with the renderer; until
// then it says what it is and, with --headless, runs the game for a few frames
// on this machine's data folder (or --data-dir): the start scene's services,
// then the gameplay scene with its level laid out, and reports where it stands.
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/input/Input.h"
#include "engine/object/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/content/Scenes.h"
#include "game/flow/GameController.h"
#include "game/flow/GameState.h"
#include "game/flow/SceneIndex.h"
#include "game/core/GameManager.h"

namespace {

int RunHeadless(const std::optional<std::string>& dataDir, uint64_t seed, int frames) {
    engine::EngineConfig config;
    config.seed = seed;
    if (dataDir) config.dataDir = std::filesystem::path(*dataDir);
    engine::Engine engine(config);
    engine.AddModule(std::make_unique<engine::PhysicsWorld>());
    engine::Input::Install(engine);
    ovorun::RegisterScenes(engine.scenes());
    engine.scenes().LoadScene(static_cast<int>(ovorun::SCENE_INDEX::Splash));
    engine.TickHeadless();
    // The loading panel (which waits for the first app-open ad) comes with the panels;
    // until then the gameplay scene is loaded straight after the start scene.
    engine.scenes().LoadScene(static_cast<int>(ovorun::SCENE_INDEX::Gameplay));
    engine.RunFrames(frames);
    ovorun::GameManager* gm = ovorun::GameManager::Instance();
    if (!gm) {
        fmt::print(stderr, "ovorun: the game manager did not start\n");
        return 1;
    }
    fmt::print("ovorun {}: {} frames headless; scene {}, state {}; level {}, {} coins; data in {}\n",
               gm->GameVersion(), frames, engine.scenes().GetActiveScene().name(),
               ovorun::ToString(ovorun::GameController::CurrentState), gm->Data.User.Level, gm->Data.User.Money,
               engine.dataFolder().string());
    engine.Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Ovorun: a 3D runner. An egg runs, evolves, fights a boss and kicks it for coins."};
    bool headless = false;
    std::optional<std::string> dataDir;
    uint64_t seed = 0;
    int frames = 60;
    bool verbose = false;
    app.add_flag("--headless", headless, "run without a window, as fast as the machine allows");
    app.add_option("--data-dir", dataDir, "folder of the saved game (default: $XDG_DATA_HOME/ovorun)");
    app.add_option("--seed", seed, "random seed");
    app.add_option("--frames", frames, "frames to run headless")->check(CLI::PositiveNumber);
    app.add_flag("-v,--verbose", verbose, "log debug and info lines too");
    CLI11_PARSE(app, argc, argv);
    engine::Log::SetMinimumLevel(verbose ? engine::LogLevel::Debug : engine::LogLevel::Warning);

    if (headless) return RunHeadless(dataDir, seed, frames);

    const bool hasDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    fmt::print("Ovorun: a single-player 3D runner for phones.\n");
    fmt::print("The game window comes with the renderer{}; for now try `ovorun --headless`.\n",
               hasDisplay ? "" : " (and this machine has no display)");
    return 0;
}
