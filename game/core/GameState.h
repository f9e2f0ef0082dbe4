#pragma once
// The phases of a run. The state machine that moves between them is
// GameController (game/flow); the enum lives in core so that event payloads,
// UI and tools can name a state without depending on the flow.

#include <cstdint>
#include <string_view>

namespace ovorun {

enum class GameState : int32_t {
    None,
    ViewEgg,
    PrePlay,
    Play,
    BreakEgg,
    Evolve,
    Fighting,
    EndFight,
    GameOver,
    Win,
    Transition,
};

// The enumerator's name; "Unknown" for a value outside the enum.
constexpr std::string_view ToString(GameState state) {
    switch (state) {
        case GameState::None:
            return "None";
        case GameState::ViewEgg:
            return "ViewEgg";
        case GameState::PrePlay:
            return "PrePlay";
        case GameState::Play:
            return "Play";
        case GameState::BreakEgg:
            return "BreakEgg";
        case GameState::Evolve:
            return "Evolve";
        case GameState::Fighting:
            return "Fighting";
        case GameState::EndFight:
            return "EndFight";
        case GameState::GameOver:
            return "GameOver";
        case GameState::Win:
            return "Win";
        case GameState::Transition:
            return "Transition";
    }
    return "Unknown";
}

}  // namespace ovorun
