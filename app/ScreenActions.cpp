/*
 * Turns a tap into the action that fits the current game state. OnStateChanged restarts the settle
 * time and re-arms the one-shot actions at each TransitionState event; Update then checks the tap,
 * the settle time and the controller before it acts.
 */
#include "app/ScreenActions.h"

#include "engine/core/Delegate.h"
#include "engine/input/Input.h"
#include "engine/input/TouchAxisControl.h"
#include "engine/object/FindObjects.h"
#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/flow/GameController.h"
#include "game/flow/SceneController.h"
#include "game/level/spawn/SpawnManager.h"
#include "game/player/PlayerController.h"

namespace ovorun::app {

namespace {
// True only in the frame the first touch begins, so a finger held down or dragging does not count
// as further taps.
bool Tapped() {
    return engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
}
}  // namespace

void ScreenActions::Awake() {
    gameObject().AddComponent<engine::TouchAxisControl>("Horizontal", kDragSensitivity);
    RegisterListener(this, GameEvent::TransitionState, engine::Bind<&ScreenActions::OnStateChanged>(this));
    listening_ = true;
}

void ScreenActions::OnDestroy() {
    if (listening_) RemoveListener(this, GameEvent::TransitionState, engine::Bind<&ScreenActions::OnStateChanged>(this));
    listening_ = false;
}

void ScreenActions::OnStateChanged(const EventParam&) {
    stateStart_ = engine::Time::unscaledTime();
    acted_ = false;
}

void ScreenActions::Update() {
    // Unscaled time keeps the wait the same when game time is slowed or stopped. For a state begun
    // at 10.0 s, a tap at 10.2 s is dropped and one at 10.4 s acts.
    if (!Tapped() || engine::Time::unscaledTime() - stateStart_ < kSettleSeconds) return;
    GameController* controller = GameController::Instance();
    if (!controller) return;
    switch (GameController::CurrentState) {
        case GameState::PrePlay:
            controller->Play();
            break;
        case GameState::Evolve:
            PostEvent(this, GameEvent::StartFight);
            break;
        case GameState::Win:
            // The claim button is pressed once: the panel goes away while the run ends.
            if (acted_) break;
            acted_ = true;
            if (PlayerController* player = engine::FindObjectOfType<PlayerController>()) player->CheckWinAndBackToGame();
            break;
        case GameState::Transition:
        case GameState::GameOver:
            if (acted_) break;
            // Set before the reload, so a second tap in the same state cannot start another one.
            acted_ = true;
            if (SpawnManager* spawn = SpawnManager::Instance()) spawn->ClearPool();
            if (SceneController* scenes = SceneController::Instance()) scenes->ReloadScene();
            break;
        default:
            break;
    }
}

}  // namespace ovorun::app
