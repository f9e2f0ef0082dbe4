#pragma once
// The app's lifecycle as SDL reports it, turned into the engine's pause and
// focus notifications (Engine::SetApplicationPause / SetApplicationFocus), so
// components such as the game manager close a play session when the window
// loses focus or the app goes to the background. The app hands it every polled
// event, beside SdlInput:
//   engine::ApplyAppSignal(engine::AppSignalOf(e), engine);
// Stateless: each event maps on its own. A desktop minimise reports focus loss
// and then the pause, as a phone does when the app leaves the screen.

union SDL_Event;

namespace engine {

class Engine;

enum class AppSignal {
    None,         // nothing for the engine
    FocusLost,    // SetApplicationFocus(false)
    FocusGained,  // SetApplicationFocus(true)
    Pause,        // SetApplicationPause(true): minimised, or entering the background
    Resume,       // SetApplicationPause(false): restored, or back in the foreground
};

// Window focus and minimise/restore of any of the app's windows, and the
// mobile background/foreground events.
AppSignal AppSignalOf(const SDL_Event& event);

// Tells the engine; false (and nothing sent) for AppSignal::None.
bool ApplyAppSignal(AppSignal signal, Engine& engine);

}  // namespace engine
