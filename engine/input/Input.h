#pragma once
// Touches, mouse, keys and named axes. The Input module lives in the engine
// (Input::Install at start-up); the platform backend or a test feeds it events
// between frames, and at the start of every frame, before fixed steps and
// Update, it turns them into that frame's state. Game code reads that state
// through the static queries, which see the current engine's module and report
// "no input" when none is installed. Positions are screen pixels, origin
// bottom-left, y up.
//
// Edges are never lost: a touch, key or mouse button pressed and released
// between two frames is down (Began) in one frame and up (Ended) in the next.
//
// Named axes, "Horizontal" (Left/Right arrows, A/D) and "Vertical" (Down/Up
// arrows, S/W) plus any the game defines or feeds, combine three sources:
//   GetAxis(name)    = clamp(keys smoothed + gamepad, -1, 1) + touch controls
//   GetAxisRaw(name) = clamp(keys raw + gamepad, -1, 1) + touch controls
//   keys raw: +1 while the positive key is held, -1 for the negative, 0 for both or none.
//   keys smoothed: moves toward raw at 3 units per unscaled second (back toward 0
//     at the same rate on release) and snaps to 0 first when raw reverses sign.
//   gamepad: the last SetAxisValue, clamped to [-1, 1], kept until set again.
//   touch controls: this frame's sum over the enabled TouchAxisControls feeding
//     the axis, not clamped (drag pixels × sensitivity); game code scales it.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Math.h"
#include "engine/object/Ref.h"

namespace engine {

class Engine;
class TouchAxisControl;
class TouchScript;

class Input final : public EngineModule {
public:
    static constexpr int kMouseButtons = 3;  // left, right, middle
    static constexpr int kMouseFingerId = 0;

    explicit Input(Engine& engine);
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // The engine's input module, added on the first call. Call it at start-up,
    // never from inside another module's frame hook.
    static Input& Install(Engine& engine);
    // The current engine's module, or null when none was installed.
    static Input* Current();

    // Game queries on the current frame. Fingers claimed by the interface are
    // left out (the others keep their order), so GetTouch(0) is the first
    // finger the game owns.
    static int touchCount();
    // `index` in [0, touchCount()), in the order the fingers went down.
    static Touch GetTouch(int index);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // An axis no one defined or fed reads 0 and logs one warning per name.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);

    // Feeding, by the platform backend or a test, between frames. Events take
    // effect at the start of the next frame, in the order fed.
    void PointerDown(int fingerId, Vector2 position);
    void PointerMove(int fingerId, Vector2 position);
    void PointerUp(int fingerId, Vector2 position);
    void PointerCancel(int fingerId);
    void MouseButtonDown(int button, Vector2 position);
    void MouseButtonUp(int button, Vector2 position);
    void MouseMove(Vector2 position);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    // A gamepad stick or trigger position; defines the axis when it is new.
    void SetAxisValue(std::string_view name, float value);

    // On (the default), mouse button 0 also drives touch 0, so a phone build
    // plays on a desktop with the mouse.
    bool simulateTouchesWithMouse() const { return simulateTouches_; }
    void SetSimulateTouchesWithMouse(bool value) { simulateTouches_ = value; }

    // Defines (or redefines the keys of) a named axis. Set-up time only.
    void DefineAxis(std::string_view name, KeyCode negative, KeyCode positive,
                    KeyCode altNegative = KeyCode::None, KeyCode altPositive = KeyCode::None);

    // The interface's view: every finger of this frame, claimed or not, in the
    // order they went down. `index` in [0, rawTouchCount()).
    int rawTouchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& rawTouch(int index) const { return touches_[static_cast<size_t>(index)].touch; }
    // Takes a finger away from the game's queries and the touch axis controls
    // until it ends (its Ended or Canceled frame included). The UI module claims
    // a finger that goes down on an element, in the input step after this
    // module's; the touch controls' share of the axes is worked out again then.
    // Unknown fingers are ignored.
    void ClaimPointer(int fingerId);
    bool IsClaimed(int fingerId) const;

    // Wiring for TouchAxisControl and TouchScript; they call these themselves.
    void AddTouchControl(TouchAxisControl& control);
    void RemoveTouchControl(TouchAxisControl& control);
    void AddScript(TouchScript& script);
    void RemoveScript(TouchScript& script);

    void OnInput() override;

private:
    enum class EventKind : unsigned char {
        PointerDown,
        PointerMove,
        PointerUp,
        PointerCancel,
        MouseDown,
        MouseUp,
        MouseMove,
        KeyDown,
        KeyUp
    };
    struct Event {
        EventKind kind;
        int id;  // finger, mouse button or key
        Vector2 position;
    };
    struct TouchState {
        Touch touch;
        Vector2 previousPosition{0.0f};
        Vector2 beganPosition{0.0f};
        double lastChangeTime = 0.0;
        bool edge = false;     // began or ended this frame: further events wait for the next frame
        bool claimed = false;  // the interface's until it ends
    };
    struct Axis {
        std::string name;
        std::array<KeyCode, 2> negative{KeyCode::None, KeyCode::None};
        std::array<KeyCode, 2> positive{KeyCode::None, KeyCode::None};
        float raw = 0.0f;
        float smoothed = 0.0f;
        float gamepad = 0.0f;
        float pendingGamepad = 0.0f;
        float touch = 0.0f;
    };
    struct ControlSlot {
        Ref<TouchAxisControl> control;
        int axis;
    };
    struct ButtonState {
        bool held = false, down = false, up = false;
    };

    void Queue(EventKind kind, int id, Vector2 position);
    // Applies one event; false when it has to wait for the next frame.
    bool Apply(const Event& e, double now);
    bool ApplyButton(ButtonState& b, bool press);
    TouchState* FindTouch(int fingerId);
    void FinishTouches(double now);
    void UpdateAxes(float unscaledDeltaTime);
    void UpdateTouchAxes();
    const TouchState* GameTouch(int index) const;
    int GameTouchCount() const;
    int FindAxis(std::string_view name) const;
    int FindOrDefineAxis(std::string_view name);
    const Axis* AxisForQuery(std::string_view name);
    bool KeyHeld(KeyCode key) const;

    Engine& engine_;
    bool simulateTouches_ = true;
    bool mouseFedHeld_ = false;  // button 0 as fed, so mouse moves know to drag touch 0
    std::vector<Event> events_;
    std::vector<Event> waiting_;  // had to wait for the next frame
    std::vector<Event> batch_;    // this frame's, while it is applied
    std::vector<TouchState> touches_;
    std::array<ButtonState, kMouseButtons> mouse_{};
    Vector2 mousePosition_{0.0f};
    std::array<ButtonState, static_cast<int>(KeyCode::Count)> keys_{};
    std::vector<Axis> axes_;
    std::vector<ControlSlot> controls_;
    std::vector<TouchScript*> scripts_;
    std::vector<std::string> warnedAxes_;
    double lastTapTime_ = -1.0;
    Vector2 lastTapPosition_{0.0f};
    int lastTapCount_ = 0;
};

}  // namespace engine
