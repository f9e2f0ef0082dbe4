#pragma once
// Feeds SDL's mouse, finger, keyboard and game controller events to the
// engine's Input module. The app hands it every polled event:
//   while (SDL_PollEvent(&e)) sdlInput.Handle(e, input, window->width(), window->height());
// Positions go to Input in pixels of the given size, origin bottom-left, y up.
// It owns SDL's game controller subsystem while it lives and keeps the attached
// controllers open (GamepadHaptics rumbles them). Main thread only.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/input/KeyCode.h"

struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;
union SDL_Event;

namespace engine {

class Input;

class SdlInput {
public:
    // Sticks closer to the centre than this (of full travel) read 0.
    static constexpr float kStickDeadZone = 0.15f;
    // Fingers down at once; more are ignored until one lifts.
    static constexpr int kMaxFingers = 10;

    // Starts the controller subsystem and opens the controllers already attached.
    SdlInput();
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Feeds `input` from one event; true when the event was used. `width` and
    // `height` are the drawable size in pixels: mouse positions are scaled to it
    // from the window's own size, fingers' normalised ones multiplied by it.
    bool Handle(const SDL_Event& event, Input& input, int width, int height);

    // The controllers open now.
    std::span<SDL_GameController* const> controllers() const { return controllers_; }

    // The engine key for an SDL key code (SDL_Keycode); KeyCode::None when it has none.
    static KeyCode MapKey(int32_t sdlKey);
    // A stick axis as SDL reports it (-32768..32767) with the dead zone removed and
    // the rest stretched so full travel still reads ±1.
    static float StickValue(int16_t raw);

private:
    struct Finger {
        int64_t touch = 0;
        int64_t finger = 0;
        bool down = false;
    };

    void OpenController(int deviceIndex);
    void CloseController(int32_t instanceId);
    // The engine finger id (1..kMaxFingers) of a finger that is down, or 0.
    int FindFinger(int64_t touch, int64_t finger) const;

    bool subsystem_ = false;
    std::vector<SDL_GameController*> controllers_;
    std::array<Finger, kMaxFingers> fingers_{};  // slot i is engine finger id i + 1
};

}  // namespace engine
