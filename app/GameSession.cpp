#include "app/GameSession.h"

#include <fmt/format.h>

#include <random>

#include "app/Trace.h"
#include "engine/camera/CameraModule.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/FindObjects.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/AdNetworkSettings.h"
#include "engine/services/EventLog.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/services/LocalAttribution.h"
#include "engine/services/LocalMessaging.h"
#include "engine/services/LocalNotifications.h"
#include "engine/services/LocalRemoteConfig.h"
#include "engine/services/WallClock.h"
#include "engine/time/Time.h"
#include "engine/ui/UIModule.h"
#include "game/content/Scenes.h"
#include "game/core/GameManager.h"
#include "game/analytics/LocalDiagnostics.h"
#include "game/flow/GameController.h"
#include "game/flow/SceneController.h"
#include "game/flow/SceneIndex.h"
#include "game/level/spawn/SpawnManager.h"
#include "game/player/PlayerController.h"

namespace ovorun::app {

namespace {

// The local analytics service and its log, analytics.jsonl in the data folder,
// which the attribution stand-in and the report's diagnostics write too. A
// seeded run (simulated calendar) keeps its session id, so its log replays.
void ProvideAnalytics(engine::Engine& engine, bool seededSession) {
    if (engine.Service<engine::EventLog>()) return;  // a second session on the same engine
    const uint64_t seed = engine.config().seed;
    const uint64_t session = seededSession ? seed : (uint64_t{std::random_device{}()} << 32) ^ std::random_device{}();
    auto& log = engine.ProvideOwned<engine::EventLog>(std::make_unique<engine::EventLog>(
        engine.dataFolder() / engine::EventLog::kFileName, engine::EventLog::MakeSessionId(session), [&engine] {
            const auto* clock = engine.Service<engine::WallClock>();
            return clock ? clock->Now() : std::chrono::system_clock::now();
        }));
    auto& analytics = static_cast<engine::LocalAnalytics&>(
        engine.AddModule(std::make_unique<engine::LocalAnalytics>(engine, log, seed)));
    engine.Provide<engine::Analytics>(&analytics);
    // A scene load is a safe moment to hand the buffered lines to the log's writer.
    engine.scenes().OnSceneLoaded([&log](engine::Scene&) { log.Flush(); });
}

// The local stand-ins of remote configuration, cloud messaging, attribution and
// local notifications, on the data folder and the run's seed (each draws from a
// generator of its own). Notifications that fall due are logged; the window
// gives them the desktop.
void ProvideStartupServices(engine::Engine& engine) {
    if (engine.GetModule<engine::LocalRemoteConfig>()) return;  // a second session on the same engine
    const std::filesystem::path folder = engine.dataFolder();
    const uint64_t seed = engine.config().seed;
    auto& remote = static_cast<engine::LocalRemoteConfig&>(
        engine.AddModule(std::make_unique<engine::LocalRemoteConfig>(engine, folder, seed)));
    engine.Provide<engine::RemoteConfig>(&remote);
    auto& messaging =
        static_cast<engine::LocalMessaging&>(engine.AddModule(std::make_unique<engine::LocalMessaging>(engine, seed)));
    engine.Provide<engine::Messaging>(&messaging);
    auto& notifications = static_cast<engine::LocalNotificationCenter&>(engine.AddModule(
        std::make_unique<engine::LocalNotificationCenter>(engine, std::make_unique<engine::LoggingNotificationShower>())));
    engine.Provide<engine::LocalNotifications>(&notifications);
    // Attribution events go to the analytics log, whenever the analytics service is there.
    const auto log = [&engine] { return engine.Service<engine::EventLog>(); };
    engine.ProvideOwned<engine::Attribution>(std::make_unique<engine::LocalAttribution>(log, folder, seed));
}

// The local ad network: its settings from ad_network.json in the data folder
// (--ad-fill overrides every format's fill rate), its draws from the run's seed.
void ProvideAdNetwork(engine::Engine& engine, std::optional<float> adFill) {
    if (engine.GetModule<engine::LocalAdNetwork>()) return;  // a second session on the same engine
    engine::AdNetworkSettings settings =
        engine::AdNetworkSettings::Load(engine.dataFolder() / engine::AdNetworkSettings::kFileName);
    if (adFill) settings.OverrideFillRate(*adFill);
    auto& network = static_cast<engine::LocalAdNetwork&>(engine.AddModule(
        std::make_unique<engine::LocalAdNetwork>(engine, std::move(settings), engine.config().seed)));
    engine.Provide<engine::AdMediation>(&network);
}

}  // namespace

GameSession::GameSession(engine::Engine& engine, const SessionOptions& options)
    : engine_(engine), options_(options) {
    if (options.simulatedClock) {
        using namespace std::chrono;
        const system_clock::time_point start = sys_days(year{2026} / January / 1);
        engine.ProvideOwned<engine::WallClock>(std::make_unique<engine::SimulatedWallClock>(
            start, [&engine] { return engine.clock().unscaledTime; }));
    }
    if (!engine.GetModule<engine::PhysicsWorld>()) engine.AddModule(std::make_unique<engine::PhysicsWorld>());
    ProvideAnalytics(engine, options.simulatedClock);
    ProvideStartupServices(engine);
    ProvideAdNetwork(engine, options.adFill);
    engine::Input::Install(engine);
    // After the input: the interface takes its fingers before the game reads the rest.
    // Its vertices only for a renderer: a headless game builds what presses and the bot read.
    engine::UIModule::Install(engine).SetGeometry(engine::UIModule::Geometry::WhenDrawn);
    engine::CameraModule::Install(engine);
    // The trace outlives every scene load and hears the first events.
    engine::Scene& persistent = engine.scenes().persistentScene();
    trace_ = &persistent.CreateGameObject("Trace").AddComponent<Trace>(options.trace);
    persistent.CreateGameObject("LocalDiagnostics").AddComponent<LocalDiagnostics>();
    if (options.bot) bot_.emplace(options.goal);

    engine.scenes().OnSceneLoaded([loaded = scenesLoaded_](engine::Scene&) { ++*loaded; });
    RegisterScenes(engine.scenes());
    // The start scene's game manager loads the gameplay scene behind the loading panel.
    engine.scenes().LoadScene(static_cast<int>(SCENE_INDEX::Splash));
    engine.TickHeadless();
}

GameSession::~GameSession() = default;

int GameSession::wins() const {
    int n = 0;
    for (const LevelResult& r : results_) n += r.result == "Win";
    return n;
}

void GameSession::BeforeFrame() {
    scenesLoadedAtBegin_ = *scenesLoaded_;
    frameStats_.Begin(GameController::CurrentState);
    if (bot_) bot_->BeforeFrame(engine_);
}

void GameSession::AfterFrame() {
    const GameState state = GameController::CurrentState;
    EndFrame(state);
    frameStats_.End(state, *scenesLoaded_ != scenesLoadedAtBegin_);
}

void GameSession::EndFrame(GameState state) {
    GameManager* gm = GameManager::Instance();
    if (state != seen_) {
        seen_ = state;
        if (state == GameState::PrePlay && gm) {
            inLevel_ = true;
            current_ = {};
            current_.level = gm->Data.User.Level;
            moneyAtStart_ = gm->Data.User.Money;
            levelStartFrame_ = engine::Time::frameCount();
            levelStartWall_ = std::chrono::steady_clock::now();
            trace_->ResetLevel();
        } else if (state == GameState::EndFight) {
            if (const PlayerController* p = engine::FindObjectOfType<PlayerController>())
                current_.power = p->GetPlayerPower();
        } else if (state == GameState::Transition) {
            Finish("Win");
        } else if (state == GameState::GameOver) {
            if (const PlayerController* p = engine::FindObjectOfType<PlayerController>())
                current_.power = std::max(current_.power, p->GetPlayerPower());
            Finish("GameOver");
        }
    }
    if (inLevel_ && engine::Time::frameCount() - levelStartFrame_ > options_.maxLevelFrames) {
        engine::Log::Error("Level {} has not ended after {} frames (state {}); reloading it.", current_.level,
                           options_.maxLevelFrames, ToString(state));
        Finish("Stuck");
        if (SpawnManager* spawn = SpawnManager::Instance()) spawn->ClearPool();
        if (SceneController* scenes = SceneController::Instance()) scenes->ReloadScene();
    }
}

void GameSession::Finish(const char* result) {
    if (!inLevel_) return;
    inLevel_ = false;
    const GameManager* gm = GameManager::Instance();
    current_.result = result;
    current_.coins = trace_->coinsClaimed();
    current_.money = gm ? gm->Data.User.Money - moneyAtStart_ : 0;
    current_.reward = trace_->coinCollected();
    current_.frames = engine::Time::frameCount() - levelStartFrame_;
    current_.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - levelStartWall_).count();
    results_.push_back(current_);
}

std::string GameSession::Describe(const LevelResult& r) {
    return fmt::format("level {}: {}, coins {}, reward {}, power {:.0f}, {} frames, {:.2f} s", r.level, r.result,
                       r.coins, r.reward, r.power, r.frames, r.wallSeconds);
}

}  // namespace ovorun::app
