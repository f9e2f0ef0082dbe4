/*
 * Turns a haptic kind into two motor strengths and a duration, then sends that to each open
 * controller. Play records the request first, so the history does not depend on any controller
 * being present.
 */
#include "engine/platform/sdl/GamepadHaptics.h"

#include <SDL.h>

#include "engine/platform/sdl/SdlInput.h"

namespace engine {

GamepadHaptics::Rumble GamepadHaptics::RumbleFor(HapticKind kind) {
    // Notifications lean on the high motor (a buzz), impacts on the low one (a thump).
    switch (kind) {
        case HapticKind::Selection:
            return {0x0800, 0x2000, 20};
        case HapticKind::Success:
            return {0x2000, 0x5000, 60};
        case HapticKind::Warning:
            return {0x4000, 0x6000, 90};
        case HapticKind::Failure:
            return {0x7000, 0x8000, 140};
        case HapticKind::LightImpact:
            return {0x3000, 0x1800, 40};
        case HapticKind::MediumImpact:
            return {0x6000, 0x3000, 60};
        case HapticKind::HeavyImpact:
            // 0xC000 of 0xFFFF is about 75% on the low motor, 0x6000 about 37% on the high one.
            return {0xC000, 0x6000, 90};
        case HapticKind::RigidImpact:
            return {0x5000, 0x9000, 35};
        case HapticKind::SoftImpact:
            return {0x5000, 0x1000, 80};
        case HapticKind::None:
            return {};
    }
    // Reached only by a value outside the enum; the zero duration makes Play send nothing.
    return {};
}

void GamepadHaptics::Play(HapticKind kind) {
    played_.push_back(kind);
    const Rumble r = RumbleFor(kind);
    if (r.milliseconds == 0) return;
    // Fails, harmlessly, on controllers without motors.
    for (SDL_GameController* c : input_.controllers())
        SDL_GameControllerRumble(c, r.low, r.high, r.milliseconds);
}

}  // namespace engine
