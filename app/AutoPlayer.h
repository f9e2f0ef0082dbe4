#pragma once
// The autoplayer: plays the game through what a player has, a finger on the
// screen. Before each frame it looks at the run as a player would see it and
// feeds the Input module: it presses the screens' buttons by name where they
// are drawn (so the press takes the same path through the interface as a real
// one, and a button hidden behind a popup cannot be pressed), drags to steer
// towards DNA of the kind it collects and away from traps it sees ahead, and
// taps open screen to break the egg, attack and charge the kick. A full-screen
// ad it sits through, and closes once its close button may be pressed.
// Deterministic: it reads only the game's state, the interface's draw list and
// its own frame counter.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Ref.h"
#include "game/core/GameState.h"

namespace engine {
class Collider;
class Engine;
class Input;
class Scene;
class Transform;
}  // namespace engine

namespace ovorun {
class PlayerController;
}

namespace ovorun::app {

struct AutoPlayerGoal {
    // Steer into traps instead of away from them, to reach GameOver.
    bool lose = false;
    // Visit the egg island once before the first run.
    bool viewEgg = false;
    // Take the rewarded offers a player who likes videos takes: the bonus claim by video.
    bool watchAds = false;
};

class AutoPlayer {
public:
    static constexpr int kFinger = 1;
    static constexpr float kLookAhead = 26.0f;  // world units the bot plans over
    static constexpr float kDragGain = 300.0f;  // pixels per unit of lateral error
    static constexpr float kMaxDrag = 250.0f;   // pixels per frame
    static constexpr int kReadFrames = 30;      // a player reads a screen before pressing
    static constexpr int kRetryFrames = 45;     // presses again when nothing moved on

    explicit AutoPlayer(AutoPlayerGoal goal = {});

    // Feeds the current engine's input for the next frame; call it between frames.
    void BeforeFrame(engine::Engine& engine);

    // Presses the named button now if it is on screen and can be pressed (released before the
    // next frame the bot plays); false when it is not there.
    bool PressButton(std::string_view button);
    // A paused bot lifts its finger and does nothing else.
    void SetPaused(bool paused) { paused_ = paused; }

    // The lane (wrapper-local x) the bot steers for, for tests and traces.
    float targetLane() const { return target_; }
    // The last button the bot pressed (empty before the first).
    std::string_view lastPressed() const { return lastPressed_; }

private:
    void Steer(engine::Input& input);
    // While a full-screen ad is up: waits as a player does and closes it as soon as it may be
    // closed (an interstitial's countdown has run, a rewarded video has ended). False when none is up.
    bool WatchAd(engine::Input& input);
    // Presses the named button when it is on screen and can be pressed; false when it is not.
    bool Press(engine::Input& input, std::string_view button);
    void PressWhenDue(engine::Input& input, std::string_view button);
    void Tap(engine::Input& input, int everyFrames);
    void Release(engine::Input& input);
    // A point of the screen (pixels, origin bottom-left) that no element covers, near `preferred`.
    engine::Vector2 OpenPoint(engine::Vector2 preferred) const;
    float ChooseLane(const PlayerController& player);
    // The runner FindObjectOfType would answer, searched again only when the one found last
    // is gone, inactive or being destroyed, or the loaded scenes changed.
    const PlayerController* Player();

    AutoPlayerGoal goal_;
    engine::Vector2 finger_{360.0f, 400.0f};
    bool down_ = false;
    bool dragging_ = false;
    bool visitedEgg_ = false;
    bool paused_ = false;
    int64_t frame_ = 0;
    int64_t stateFrame_ = 0;
    GameState state_ = GameState::None;
    float target_ = 0.0f;
    int wantedKind_ = -1;
    std::string_view lastPressed_;
    engine::Ref<PlayerController> player_;
    const engine::Scene* playerScene_ = nullptr;  // the active scene when the runner was found
    int playerScenes_ = -1;                       // the loaded scenes then
    // Scratch for the lane choice, kept so that a frame of play allocates nothing.
    std::vector<engine::Transform*> spawned_;
    std::vector<engine::Collider*> colliders_;
};

}  // namespace ovorun::app
