/*
 * Switches the island and bonus objects together on TransitionState, reading the state from
 * GameController because the event's payload is ignored. States other than Play and EndFight
 * change nothing, so scenery shown at EndFight stays until the next Play. The listening_ flag
 * keeps removal paired with registration.
 */
#include "game/level/bonus/BonusController.h"

#include "engine/core/Delegate.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/flow/GameController.h"

namespace ovorun {

void BonusController::Start() {
    RegisterListener(this, GameEvent::TransitionState, engine::Bind<&BonusController::OnStateChanged>(this));
    listening_ = true;
}

void BonusController::OnDestroy() {
    if (!listening_) return;
    RemoveListener(this, GameEvent::TransitionState, engine::Bind<&BonusController::OnStateChanged>(this));
    listening_ = false;
}

void BonusController::OnStateChanged(const EventParam&) {
    const GameState state = GameController::CurrentState;
    if (state != GameState::Play && state != GameState::EndFight) return;
    const bool shown = state == GameState::EndFight;
    if (engine::GameObject* go = island.get()) go->SetActive(shown);
    if (engine::GameObject* go = bonus.get()) go->SetActive(shown);
}

}  // namespace ovorun
