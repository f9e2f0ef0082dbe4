#include "game/flow/GameController.h"

#include <fmt/format.h>
#include <algorithm>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Delegate.h"
#include "engine/core/Engine.h"
#include "game/core/CoreServices.h"
#include "game/core/Database.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/GameManager.h"
#include "game/core/PvDebug.h"

namespace ovorun {

using engine::Bind;

void GameController::Awake() {
    Singleton<GameController>::Awake();
    if (IsDestroying()) return;  // a second copy must not reset the live state
    CurrentState = GameState::None;
    TransitionState(GameState::None);
}

void GameController::Start() {
    cameraMain = engine::Camera::main();

    // For the controller's whole life: it is never destroyed before the app ends.
    RegisterListener(this, GameEvent::TriggerEndpoint, Bind<&GameController::TriggerEndpointHandler>(this));
    RegisterListener(this, GameEvent::EndFight, Bind<&GameController::EndFightHandler>(this));
    RegisterListener(this, GameEvent::StartFight, Bind<&GameController::OnStartFight>(this));
    RegisterListener(this, GameEvent::GetBonus, Bind<&GameController::EndGame>(this));
    RegisterListener(this, GameEvent::FinishBreakEggOrFinishGame, Bind<&GameController::ShowPower>(this));
    RegisterListener(this, GameEvent::GameOver, Bind<&GameController::GameOverHandler>(this));
    RegisterListener(this, GameEvent::LoadSceneFinished, Bind<&GameController::ReloadGameHandler>(this));
    RegisterListener(this, GameEvent::FinishBreakEgg, Bind<&GameController::FinishBreakEggHandler>(this));

    TransitionState(GameState::PrePlay);
}

void GameController::TransitionState(GameState target) {
    if (target == GameState::None) return;

    switch (target) {
        case GameState::ViewEgg:
            cameraMain = engine::Camera::main();
            break;
        case GameState::PrePlay: {
            isStartBreakEgg = false;
            // The start screen is still: the saves of the last run fold into the store
            // file on the store's writer thread (1 to 3.5 ms of disk work for 1 to 100
            // saves of a 6 KB document), before the next run's saves pile onto the log.
            Database::Checkpoint();
            const GameManager* gm = GameManager::Instance();
            if (gm && !gm->Data.User.Rated &&
                std::find(gm->rateLevel.begin(), gm->rateLevel.end(), gm->Data.User.Level) !=
                    gm->rateLevel.end())
                StartCoroutine(ShowRateDelay());
            break;
        }
        case GameState::GameOver:
            LogLevelEvent("lose_level");
            break;
        case GameState::Win:
            LogLevelEvent("win_level");
            break;
        default:
            break;
    }

    CurrentState = target;
    PostEvent(this, GameEvent::TransitionState, EventParam(target));
}

engine::Routine GameController::ShowRateDelay() {
    // After the frame that entered PrePlay has been drawn, so the popup opens over the new screen.
    co_await engine::EndOfFrame();
    if (RatePrompt* prompt = engine::Engine::Current().Service<RatePrompt>()) prompt->Show();
}

void GameController::LogLevelEvent(const char* name) {
    engine::Engine& engine = engine::Engine::Current();
    const GameManager* gm = GameManager::Instance();
    if (!gm || !engine.HasAudience<AnalyticsLog>()) return;
    const std::string level = fmt::format("{}", gm->Data.User.Level);
    engine.Notify<AnalyticsLog>([&](AnalyticsLog& analytics) { analytics.LogEvent(name, "level", level); });
}

void GameController::Play() {
    if (CurrentState == GameState::PrePlay) TransitionState(GameState::Play);
}

void GameController::Continue() {
    if (CurrentState == GameState::GameOver) TransitionState(GameState::Play);
}

void GameController::Fighting() {
    if (CurrentState == GameState::GameOver) TransitionState(GameState::Fighting);
}

// The gameplay events; each moves on whatever the state and payload.
void GameController::TriggerEndpointHandler(const EventParam&) {
    TransitionState(GameState::BreakEgg);
}

void GameController::EndFightHandler(const EventParam&) {
    TransitionState(GameState::EndFight);
}

void GameController::OnStartFight(const EventParam&) {
    PvDebug::Log("F");
    TransitionState(GameState::Fighting);
}

void GameController::EndGame(const EventParam&) {
    TransitionState(GameState::Win);
}

void GameController::ShowPower(const EventParam&) {
    TransitionState(GameState::Transition);
}

void GameController::GameOverHandler(const EventParam&) {
    TransitionState(GameState::GameOver);
}

void GameController::ReloadGameHandler(const EventParam&) {
    TransitionState(GameState::PrePlay);
}

void GameController::FinishBreakEggHandler(const EventParam&) {
    TransitionState(GameState::Evolve);
}

}  // namespace ovorun
