/*
 * Turns run state changes into rotation tweens of this object's transform. Start subscribes to
 * TransitionState and OnDestroy unsubscribes; in between, OnStateChanged picks one of two fixed
 * angles and replaces the running tween with a new one.
 */
#include "game/level/environment/SunController.h"

#include "engine/core/Delegate.h"
#include "engine/object/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/flow/GameController.h"

namespace ovorun {

namespace {
const engine::Vector3 kBreakEggAngles{45.0f, -135.0f, 0.0f};
constexpr float kBreakEggSeconds = 0.7f;
const engine::Vector3 kTransitionAngles{45.0f, -30.0f, 0.0f};
constexpr float kTransitionSeconds = 0.1f;
}  // namespace

void SunController::Start() {
    RegisterListener(this, GameEvent::TransitionState, engine::Bind<&SunController::OnStateChanged>(this));
    listening_ = true;
}

void SunController::OnDestroy() {
    // An object destroyed before its Start ran has registered nothing, so there is nothing to
    // remove.
    if (listening_)
        RemoveListener(this, GameEvent::TransitionState, engine::Bind<&SunController::OnStateChanged>(this));
}

void SunController::OnStateChanged(const EventParam& param) {
    // An event that carries no state falls back on the state the game controller holds now.
    const GameState state = param.IsState() ? param.AsState() : GameController::CurrentState;
    // Leaving before the Kill lets a turn in progress finish when an unrelated state arrives.
    if (state != GameState::BreakEgg && state != GameState::Transition) return;
    // A turn still running would outlast a shorter one started after it and win in the end.
    engine::Tweens::Kill(transform());
    if (state == GameState::BreakEgg)
        engine::DOLocalRotate(transform(), kBreakEggAngles, kBreakEggSeconds);
    else
        engine::DOLocalRotate(transform(), kTransitionAngles, kTransitionSeconds);
}

}  // namespace ovorun
