/*
 * Turns SDL events into calls on Input. Handle picks a case by event type, has the small helpers
 * convert positions, buttons, keys or stick values, and forwards the result. Two things last from
 * one event to the next: the open controllers, which device events add and remove, and the finger
 * slots, which give a touch one small id from press to release. The constructor starts the
 * controller subsystem, and the destructor closes the controllers before quitting it.
 */
#include "engine/platform/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// SDL numbers the middle button 2 and the right one 3, so subtracting one would swap them here.
// Extra buttons give -1, which makes Handle pass the event over.
int MouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// Controller buttons share key codes with the keyboard: A sends the same KeyDown and KeyUp as the
// space bar, so Input cannot tell the two apart.
KeyCode ControllerKey(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::Space;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyCode::LeftArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyCode::RightArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyCode::UpArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return KeyCode::DownArrow;
        default:
            return KeyCode::None;
    }
}

// SDL reports the mouse in window units; on a high-density display the drawable
// has more pixels than that, so scale to the size Input works in.
Vector2 MousePixels(Uint32 windowId, int x, int y, int width, int height) {
    // The scale stays 1 when the window is unknown or has no size, which also avoids a division by
    // zero. A 720 x 1280 window with a 1440 x 2560 drawable gives 2 on both axes, so window y 100
    // becomes 2559 - 200 = 2359.
    float sx = 1.0f, sy = 1.0f;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (w > 0 && h > 0) {
            sx = static_cast<float>(width) / static_cast<float>(w);
            sy = static_cast<float>(height) / static_cast<float>(h);
        }
    }
    // Row 0 is the top row for SDL and the bottom one for Input.
    return {static_cast<float>(x) * sx, static_cast<float>(height - 1) - static_cast<float>(y) * sy};
}

// SDL gives finger positions as fractions of the window from its top-left corner, so no window
// lookup is needed. With a height of 1280, y 0.25 becomes 0.75 * 1280 = 960 from the bottom.
Vector2 FingerPixels(float x, float y, int width, int height) {
    return {x * static_cast<float>(width), (1.0f - y) * static_cast<float>(height)};
}

}  // namespace

SdlInput::SdlInput() {
    controllers_.reserve(4);
    // A failure costs only the controllers: mouse, finger and keyboard events do not depend on the
    // subsystem.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning("Input: game controllers are not available ({}).", SDL_GetError());
        return;
    }
    // Remembered so that the destructor gives back only a start that succeeded.
    subsystem_ = true;
    // Joystick indices also cover devices SDL has no controller mapping for; those are skipped.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) OpenController(i);
}

SdlInput::~SdlInput() {
    for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::OpenController(int deviceIndex) {
    // A device index can shift as devices come and go, while the instance id stays with a
    // controller for as long as it is attached, so duplicates are told by the id.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // SDL also announces the controllers that were attached before we asked.
    for (SDL_GameController* c : controllers_)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning("Input: a game controller could not be opened ({}).", SDL_GetError());
        return;
    }
    controllers_.push_back(controller);
}

void SdlInput::CloseController(int32_t instanceId) {
    auto it = std::find_if(controllers_.begin(), controllers_.end(), [instanceId](SDL_GameController* c) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == instanceId;
    });
    // A controller that failed to open was never listed, so its removal ends here.
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(*it);
    controllers_.erase(it);
}

// The slot number plus one leaves 0 free to mean "not found". Both ids must match, and `down` must
// be set because a released slot keeps its old ids.
int SdlInput::FindFinger(int64_t touch, int64_t finger) const {
    for (int i = 0; i < kMaxFingers; ++i)
        if (fingers_[i].down && fingers_[i].touch == touch && fingers_[i].finger == finger) return i + 1;
    return 0;
}

// These are key codes, not scan codes, so letters follow the user's keyboard layout rather than a
// position on the board.
KeyCode SdlInput::MapKey(int32_t sdlKey) {
    switch (sdlKey) {
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_a:
            return KeyCode::A;
        case SDLK_d:
            return KeyCode::D;
        case SDLK_s:
            return KeyCode::S;
        case SDLK_w:
            return KeyCode::W;
        case SDLK_p:
            return KeyCode::P;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_F1:
            return KeyCode::F1;
        case SDLK_F11:
            return KeyCode::F11;
        default:
            return KeyCode::None;
    }
}

float SdlInput::StickValue(int16_t raw) {
    // The raw range is lopsided: -32768 / 32767 falls just below -1, so it is clamped.
    const float v = std::max(static_cast<float>(raw) / 32767.0f, -1.0f);
    const float magnitude = std::fabs(v);
    if (magnitude <= kStickDeadZone) return 0.0f;
    // Stretching from the edge of the dead zone lets the value grow from 0 instead of jumping to
    // 0.15. Raw 16384 is about 0.5, which gives (0.5 - 0.15) / 0.85, about 0.41.
    return std::copysign((magnitude - kStickDeadZone) / (1.0f - kStickDeadZone), v);
}

// Wherever this returns false, Input and the finger slots are left as they were.
bool SdlInput::Handle(const SDL_Event& e, Input& input, int width, int height) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive as finger events too; SDL's mouse copy of them would feed them twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;
            const int button = MouseButton(e.button.button);
            if (button < 0) return false;
            const Vector2 p = MousePixels(e.button.windowID, e.button.x, e.button.y, width, height);
            if (e.type == SDL_MOUSEBUTTONDOWN)
                input.MouseButtonDown(button, p);
            else
                input.MouseButtonUp(button, p);
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            input.MouseMove(MousePixels(e.motion.windowID, e.motion.x, e.motion.y, width, height));
            return true;

        case SDL_FINGERDOWN: {
            // A repeated press must not take a second slot, since one release frees only one.
            if (FindFinger(e.tfinger.touchId, e.tfinger.fingerId) != 0) return false;
            auto slot =
                std::find_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return !f.down; });
            // With all slots taken the finger gets no id, so its later motion and release are not
            // found and are dropped too.
            if (slot == fingers_.end()) return false;
            *slot = {e.tfinger.touchId, e.tfinger.fingerId, true};
            // The lowest free slot wins: if fingers 1 and 2 are down and 1 lifts, the next finger
            // becomes 1.
            const int id = static_cast<int>(slot - fingers_.begin()) + 1;
            input.PointerDown(id, FingerPixels(e.tfinger.x, e.tfinger.y, width, height));
            return true;
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int id = FindFinger(e.tfinger.touchId, e.tfinger.fingerId);
            if (id == 0) return false;
            const Vector2 p = FingerPixels(e.tfinger.x, e.tfinger.y, width, height);
            if (e.type == SDL_FINGERMOTION) {
                input.PointerMove(id, p);
            } else {
                input.PointerUp(id, p);
                fingers_[id - 1].down = false;
            }
            return true;
        }

        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key makes the system send repeated presses; Input gets just the first.
            if (e.key.repeat != 0) return false;
            const KeyCode key = MapKey(e.key.keysym.sym);
            if (key == KeyCode::None) return false;
            if (e.type == SDL_KEYDOWN)
                input.KeyDown(key);
            else
                input.KeyUp(key);
            return true;
        }

        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, but in the removal event it is an instance id, hence
            // the different parameters of OpenController and CloseController.
            if (subsystem_) OpenController(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseController(e.cdevice.which);
            return true;
        // Every open controller writes to the same two axes; the event's controller id is not
        // looked at.
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                input.SetAxisValue("Horizontal", StickValue(e.caxis.value));
                return true;
            }
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                input.SetAxisValue("Vertical", -StickValue(e.caxis.value));  // SDL's y points down
                return true;
            }
            return false;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const KeyCode key = ControllerKey(e.cbutton.button);
            if (key == KeyCode::None) return false;
            if (e.type == SDL_CONTROLLERBUTTONDOWN)
                input.KeyDown(key);
            else
                input.KeyUp(key);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace engine
