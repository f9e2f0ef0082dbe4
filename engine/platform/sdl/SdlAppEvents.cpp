/*
 * Translates SDL events in two steps with a plain AppSignal between them. AppSignalOf reads only
 * the event, and ApplyAppSignal alone touches the engine, so the mapping can be used without an
 * engine.
 */
#include "engine/platform/sdl/SdlAppEvents.h"

#include <SDL.h>

#include "engine/core/Engine.h"

namespace engine {

AppSignal AppSignalOf(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT:
            // event.window is a union member that is valid only for SDL_WINDOWEVENT, so its
            // subtype is read inside this case.
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    return AppSignal::FocusLost;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    return AppSignal::FocusGained;
                case SDL_WINDOWEVENT_MINIMIZED:
                    return AppSignal::Pause;
                case SDL_WINDOWEVENT_RESTORED:
                    return AppSignal::Resume;
                // Other window events, such as moves and resizes, leave the engine's state alone.
                default:
                    return AppSignal::None;
            }
        // "Will" for leaving: the session must be closed while the app still runs.
        case SDL_APP_WILLENTERBACKGROUND:
            return AppSignal::Pause;
        case SDL_APP_DIDENTERFOREGROUND:
            return AppSignal::Resume;
        default:
            return AppSignal::None;
    }
}

bool ApplyAppSignal(AppSignal signal, Engine& engine) {
    switch (signal) {
        case AppSignal::FocusLost:
            engine.SetApplicationFocus(false);
            return true;
        case AppSignal::FocusGained:
            engine.SetApplicationFocus(true);
            return true;
        case AppSignal::Pause:
            engine.SetApplicationPause(true);
            return true;
        case AppSignal::Resume:
            // Lifts the pause only; focus is separate state and comes back with its own
            // FocusGained signal.
            engine.SetApplicationPause(false);
            return true;
        case AppSignal::None:
            break;
    }
    return false;
}

}  // namespace engine
