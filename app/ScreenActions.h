#pragma once
// Stand-in for the game's screens until they exist: the actions their buttons
// will perform, taken on a tap in the state that shows them, and the play
// screen's drag control. The first tap in PrePlay starts the run; in Evolve a
// tap starts the fight; in Win it hands the result on (CheckWinAndBackToGame);
// in Transition and GameOver it clears the pools and reloads the level.
// This file goes when the screens arrive.

#include "engine/object/Component.h"
#include "game/core/EventParam.h"

namespace ovorun::app {

class ScreenActions final : public engine::Component {
public:
    // Axis units per pixel of horizontal drag, as the play screen's control will have.
    static constexpr float kDragSensitivity = 0.05f;
    // Taps sooner than this after a state began are ignored: that tap was meant for the last screen.
    static constexpr float kSettleSeconds = 0.3f;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnStateChanged(const EventParam& param);

    float stateStart_ = 0.0f;
    bool acted_ = false;  // a one-shot button of this state was pressed
    bool listening_ = false;
};

}  // namespace ovorun::app
