#pragma once
// The run's state machine: every phase change goes through TransitionState,
// which records the phase in CurrentState (read by everybody) and announces it
// with GameEvent::TransitionState. It moves on the gameplay events it hears
// and turns taps into egg events while the player views or breaks an egg.
//
// CurrentState is class-wide, but tests make many engines in one process: the
// controller's creation step puts it back to None, so each engine that plays
// starts from None. An engine that has no controller reads whatever the last
// one left; nothing but a controller should write it.

#include "engine/object/Ref.h"
#include "engine/time/Routine.h"
#include "game/core/EventParam.h"
#include "game/core/Singleton.h"
#include "game/core/GameState.h"

namespace engine {
class Camera;
}

namespace ovorun {

class GameController : public Singleton<GameController> {
public:
    static constexpr const char* TypeName() { return "GameController"; }

    static inline GameState CurrentState = GameState::None;

    // The egg has been hit once in this BreakEgg phase (its first tap starts the beater).
    bool isStartBreakEgg = false;
    // The scene's main camera; taps on the egg are cast from it.
    engine::Ref<engine::Camera> cameraMain;

    // Enters `target`, with its side effects (camera, rating prompt, analytics),
    // and posts it; entering the current state again does all of it again.
    // None is ignored: nothing is written or posted.
    void TransitionState(GameState target);

    // The player's buttons; each only from the state it belongs to.
    void Play();      // PrePlay → Play
    void Continue();  // GameOver → Play
    void Fighting();  // GameOver → Fighting

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine ShowRateDelay();
    void LogLevelEvent(const char* name);
    void UpdateViewEgg();
    void UpdateBreakEgg();

    void TriggerEndpointHandler(const EventParam& param);
    void EndFightHandler(const EventParam& param);
    void OnStartFight(const EventParam& param);
    void EndGame(const EventParam& param);
    void ShowPower(const EventParam& param);
    void GameOverHandler(const EventParam& param);
    void ReloadGameHandler(const EventParam& param);
    void FinishBreakEggHandler(const EventParam& param);
};

}  // namespace ovorun
