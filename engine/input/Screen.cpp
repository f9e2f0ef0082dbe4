/*
 * Looks up the current engine's display service on each call and passes on its size; nothing is
 * cached here between calls.
 */
#include "engine/input/Screen.h"

#include "engine/core/Engine.h"
#include "engine/services/DisplaySettings.h"

namespace engine {

int Screen::width() {
    const auto* display = Engine::Current().Service<DisplaySettings>();
    return display ? display->width() : 0;
}

int Screen::height() {
    const auto* display = Engine::Current().Service<DisplaySettings>();
    return display ? display->height() : 0;
}

}  // namespace engine
