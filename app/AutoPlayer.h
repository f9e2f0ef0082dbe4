#pragma once
// The autoplayer: plays the game through the inputs a player has. Before each
// frame it looks at the run as a player would see it and feeds the Input module
// a finger: in the run it drags towards DNA of the kind it collects and away
// from traps it sees ahead; at the endpoint it taps to break the egg, in the
// fight it taps to attack and to charge the kick, and on the screens that wait
// for a tap it taps. Deterministic: it reads only the game's state and its own
// frame counter.

#include <cstdint>

#include "engine/math/Math.h"
#include "game/flow/GameState.h"

namespace engine {
class Engine;
class Input;
}  // namespace engine

namespace ovorun {
class PlayerController;
}

namespace ovorun::app {

class AutoPlayer {
public:
    static constexpr int kFinger = 1;
    static constexpr float kLookAhead = 26.0f;  // world units the bot plans over
    static constexpr float kDragGain = 300.0f;  // pixels per unit of lateral error
    static constexpr float kMaxDrag = 250.0f;   // pixels per frame

    // Feeds the current engine's input for the next frame; call it between frames.
    void BeforeFrame(engine::Engine& engine);

    // The lane (wrapper-local x) the bot steers for, for tests and traces.
    float targetLane() const { return target_; }

private:
    void Steer(engine::Input& input);
    void Tap(engine::Input& input, int everyFrames);
    void Release(engine::Input& input);
    float ChooseLane(const PlayerController& player);

    engine::Vector2 finger_{360.0f, 400.0f};
    bool down_ = false;
    bool dragging_ = false;
    int64_t frame_ = 0;
    int64_t stateFrame_ = 0;
    GameState state_ = GameState::None;
    float target_ = 0.0f;
    int wantedKind_ = -1;
};

}  // namespace ovorun::app
