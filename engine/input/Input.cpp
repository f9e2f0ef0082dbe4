/*
 * Collects fed events in a queue and turns them, once per frame in OnInput, into the touch, button
 * and axis state that the static queries read through Current(). OnInput first lets the scripts
 * feed, then drops last frame's edges, applies the events, and works out touch movement before the
 * axes, which depend on it. An event that would hide an edge of the same frame goes to waiting_
 * and is tried again next frame. Axes are addressed by index, and axes_ only grows, so an index
 * stays valid.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/input/TouchAxisControl.h"
#include "engine/input/TouchScript.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr float kKeySensitivity = 3.0f;  // axis units per second toward the held direction
constexpr float kKeyGravity = 3.0f;      // axis units per second back to 0 once released
// A second tap this soon after, and this close to, the last one counts as a double tap.
constexpr double kMultiTapSeconds = 0.3;
// Also limits how far from its starting point a finger may lift and still count as a tap.
constexpr float kMultiTapPixels = 40.0f;

// Enough that no ordinary frame of events ever grows these.
constexpr size_t kEventCapacity = 256;
constexpr size_t kTouchCapacity = 10;

// Remembers the last module Current() found, so that repeated queries skip the lookup. The entry
// counts only while its epoch matches the current engine's.
struct CachedModule {
    uint64_t epoch = 0;
    Input* module = nullptr;
};
CachedModule cached;

// None and Count are both refused, so a key that passes can index keys_, which has Count entries.
bool ValidKey(KeyCode key) {
    return key > KeyCode::None && key < KeyCode::Count;
}
bool ValidButton(int button) {
    return button >= 0 && button < Input::kMouseButtons;
}

}  // namespace

Input::Input(Engine& engine) : engine_(engine) {
    events_.reserve(kEventCapacity);
    waiting_.reserve(kEventCapacity);
    batch_.reserve(kEventCapacity * 2);
    touches_.reserve(kTouchCapacity);
    controls_.reserve(8);
    scripts_.reserve(4);
    DefineAxis("Horizontal", KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::A, KeyCode::D);
    DefineAxis("Vertical", KeyCode::DownArrow, KeyCode::UpArrow, KeyCode::S, KeyCode::W);
}

// Scripts and controls keep a plain pointer back to this module. Clearing it lets a control that
// is disabled later see null instead of calling a destroyed module; the cache is reset so that
// Current() cannot return one.
Input::~Input() {
    for (TouchScript* script : scripts_) script->input_ = nullptr;
    for (const ControlSlot& slot : controls_)
        if (TouchAxisControl* control = slot.control.get()) control->input_ = nullptr;
    if (cached.module == this) cached = {};
}

Input& Input::Install(Engine& engine) {
    if (Input* existing = engine.GetModule<Input>()) return *existing;
    return static_cast<Input&>(engine.AddModule(std::make_unique<Input>(engine)));
}

Input* Input::Current() {
    if (!Engine::HasCurrent()) return nullptr;
    Engine& engine = Engine::Current();
    if (cached.module && cached.epoch == engine.epoch()) return cached.module;
    Input* module = engine.GetModule<Input>();
    if (module) cached = {engine.epoch(), module};
    return module;
}

// ---- Queries ----

int Input::touchCount() {
    const Input* in = Current();
    return in ? in->GameTouchCount() : 0;
}

Touch Input::GetTouch(int index) {
    const Input* in = Current();
    const TouchState* t = in ? in->GameTouch(index) : nullptr;
    assert(t && "GetTouch index out of range; check touchCount() first");
    return t ? t->touch : Touch{};
}

int Input::GameTouchCount() const {
    int count = 0;
    for (const TouchState& t : touches_) count += t.claimed ? 0 : 1;
    return count;
}

// The index is counted down at unclaimed touches alone, because the && skips the decrement for
// claimed ones. With touches claimed, free, free and index 1, the first is passed over, the second
// lowers the index to 0 and the third is returned.
const Input::TouchState* Input::GameTouch(int index) const {
    if (index < 0) return nullptr;
    for (const TouchState& t : touches_)
        if (!t.claimed && index-- == 0) return &t;
    return nullptr;
}

void Input::ClaimPointer(int fingerId) {
    TouchState* t = FindTouch(fingerId);
    if (!t || t->claimed) return;
    t->claimed = true;
    // OnInput may already have added this finger's drag to the axes, so the sums are redone with
    // the first touch that is still unclaimed.
    UpdateTouchAxes();
}

bool Input::IsClaimed(int fingerId) const {
    for (const TouchState& t : touches_)
        if (t.touch.fingerId == fingerId) return t.claimed;
    return false;
}

bool Input::GetMouseButton(int button) {
    const Input* in = Current();
    return in && ValidButton(button) && in->mouse_[button].held;
}

bool Input::GetMouseButtonDown(int button) {
    const Input* in = Current();
    return in && ValidButton(button) && in->mouse_[button].down;
}

bool Input::GetMouseButtonUp(int button) {
    const Input* in = Current();
    return in && ValidButton(button) && in->mouse_[button].up;
}

Vector2 Input::mousePosition() {
    const Input* in = Current();
    return in ? in->mousePosition_ : Vector2(0.0f);
}

bool Input::GetKey(KeyCode key) {
    const Input* in = Current();
    return in && ValidKey(key) && in->keys_[static_cast<int>(key)].held;
}

bool Input::GetKeyDown(KeyCode key) {
    const Input* in = Current();
    return in && ValidKey(key) && in->keys_[static_cast<int>(key)].down;
}

bool Input::GetKeyUp(KeyCode key) {
    const Input* in = Current();
    return in && ValidKey(key) && in->keys_[static_cast<int>(key)].up;
}

float Input::GetAxis(std::string_view name) {
    Input* in = Current();
    const Axis* axis = in ? in->AxisForQuery(name) : nullptr;
    if (!axis) return 0.0f;
    // Smoothed keys at 0.8 plus a gamepad at 0.5 clamp to 1; a touch share of 0.25 then lifts the
    // result to 1.25.
    return Mathf::Clamp(axis->smoothed + axis->gamepad, -1.0f, 1.0f) + axis->touch;
}

float Input::GetAxisRaw(std::string_view name) {
    Input* in = Current();
    const Axis* axis = in ? in->AxisForQuery(name) : nullptr;
    if (!axis) return 0.0f;
    return Mathf::Clamp(axis->raw + axis->gamepad, -1.0f, 1.0f) + axis->touch;
}

// ---- Feeding ----

void Input::Queue(EventKind kind, int id, Vector2 position) {
    events_.push_back({kind, id, position});
}

void Input::PointerDown(int fingerId, Vector2 position) {
    Queue(EventKind::PointerDown, fingerId, position);
}
void Input::PointerMove(int fingerId, Vector2 position) {
    Queue(EventKind::PointerMove, fingerId, position);
}
void Input::PointerUp(int fingerId, Vector2 position) {
    Queue(EventKind::PointerUp, fingerId, position);
}
void Input::PointerCancel(int fingerId) {
    Queue(EventKind::PointerCancel, fingerId, Vector2(0.0f));
}

void Input::MouseButtonDown(int button, Vector2 position) {
    if (!ValidButton(button)) return;
    Queue(EventKind::MouseDown, button, position);
    // mouseFedHeld_ is used because mouse_ changes only in OnInput, while a move fed right after
    // the press must already drag the finger. The test also keeps a repeated press from queuing a
    // second PointerDown.
    if (button == 0 && simulateTouches_ && !mouseFedHeld_) {
        mouseFedHeld_ = true;
        Queue(EventKind::PointerDown, kMouseFingerId, position);
    }
}

void Input::MouseButtonUp(int button, Vector2 position) {
    if (!ValidButton(button)) return;
    Queue(EventKind::MouseUp, button, position);
    // Lifted even if simulation was switched off meanwhile, so touch 0 never sticks.
    if (button == 0 && mouseFedHeld_) {
        mouseFedHeld_ = false;
        Queue(EventKind::PointerUp, kMouseFingerId, position);
    }
}

void Input::MouseMove(Vector2 position) {
    Queue(EventKind::MouseMove, 0, position);
    if (mouseFedHeld_) Queue(EventKind::PointerMove, kMouseFingerId, position);
}

void Input::KeyDown(KeyCode key) {
    if (ValidKey(key)) Queue(EventKind::KeyDown, static_cast<int>(key), Vector2(0.0f));
}

void Input::KeyUp(KeyCode key) {
    if (ValidKey(key)) Queue(EventKind::KeyUp, static_cast<int>(key), Vector2(0.0f));
}

// The value waits in pendingGamepad until UpdateAxes copies it, so queries within a frame agree.
// Infinity is treated like NaN and becomes 0, not the limit of 1.
void Input::SetAxisValue(std::string_view name, float value) {
    if (!std::isfinite(value)) {
        Log::Warning("Input: axis '{}' was fed a value that is not a number; it reads 0", name);
        value = 0.0f;
    }
    axes_[FindOrDefineAxis(name)].pendingGamepad = Mathf::Clamp(value, -1.0f, 1.0f);
}

// Redefining an axis replaces its keys but keeps its index and its current values. An alternate
// left at None never counts as held, since KeyHeld refuses it.
void Input::DefineAxis(std::string_view name, KeyCode negative, KeyCode positive, KeyCode altNegative,
                       KeyCode altPositive) {
    Axis& axis = axes_[FindOrDefineAxis(name)];
    axis.negative = {negative, altNegative};
    axis.positive = {positive, altPositive};
}

// The slot stores an index because axes_ may move its elements when it grows. The control's axis
// name is read here, once, so later changes to it need a new registration.
void Input::AddTouchControl(TouchAxisControl& control) {
    controls_.push_back({Ref<TouchAxisControl>(control), FindOrDefineAxis(control.axisName())});
    control.input_ = this;
}

void Input::RemoveTouchControl(TouchAxisControl& control) {
    const ObjectId id = control.id();
    std::erase_if(controls_, [id](const ControlSlot& slot) { return slot.control.id() == id; });
    control.input_ = nullptr;
}

// The list does not own the scripts: each has to be removed before it is destroyed, since OnInput
// and the destructor use these pointers.
void Input::AddScript(TouchScript& script) {
    scripts_.push_back(&script);
}

void Input::RemoveScript(TouchScript& script) {
    std::erase(scripts_, &script);
}

// ---- The frame ----

namespace {
// Events on one channel (a finger, a mouse button, a key) keep their order:
// once one has to wait for the next frame, the later ones wait too.
enum class Channel { Finger, MouseButton, Key, None };
}  // namespace

void Input::OnInput() {
    for (TouchScript* script : scripts_) script->Feed();
    const double now = engine_.clock().unscaledTime;

    // Touches that ended or were canceled were reported last frame; now they are gone.
    std::erase_if(touches_, [](const TouchState& t) {
        return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
    });
    for (TouchState& t : touches_) {
        t.edge = false;
        t.previousPosition = t.touch.position;
    }
    for (ButtonState& b : mouse_) b.down = b.up = false;
    for (ButtonState& b : keys_) b.down = b.up = false;

    // What waited from the last frame goes first, then what was fed since.
    std::swap(batch_, waiting_);
    batch_.insert(batch_.end(), events_.begin(), events_.end());
    events_.clear();
    waiting_.clear();
    auto channelOf = [](const Event& e) {
        switch (e.kind) {
            case EventKind::PointerDown:
            case EventKind::PointerMove:
            case EventKind::PointerUp:
            case EventKind::PointerCancel:
                return Channel::Finger;
            case EventKind::MouseDown:
            case EventKind::MouseUp:
                return Channel::MouseButton;
            case EventKind::KeyDown:
            case EventKind::KeyUp:
                return Channel::Key;
            case EventKind::MouseMove:
                break;
        }
        return Channel::None;
    };
    // When a finger's down, move and up all arrive between two frames, the down applies and sets
    // edge, the move is refused and waits, and the up waits because the move does. Next frame both
    // apply, so the touch ends with its drag included.
    for (const Event& e : batch_) {
        const Channel channel = channelOf(e);
        const bool blocked =
            channel != Channel::None && std::any_of(waiting_.begin(), waiting_.end(), [&](const Event& w) {
                return channelOf(w) == channel && w.id == e.id;
            });
        if (blocked || !Apply(e, now)) waiting_.push_back(e);
    }
    batch_.clear();

    FinishTouches(now);
    UpdateAxes(engine_.clock().unscaledDeltaTime);
}

Input::TouchState* Input::FindTouch(int fingerId) {
    for (TouchState& t : touches_)
        if (t.touch.fingerId == fingerId) return &t;
    return nullptr;
}

// True means the event is used up, even if it changed nothing; false leaves it for the next frame.
// A button shows at most one edge per frame: press, release, press fed together give down in the
// first frame, up in the second and down again in the third.
bool Input::ApplyButton(ButtonState& b, bool press) {
    if (press) {
        if (b.held) return true;  // a repeat of a held key
        if (b.up) return false;   // released this frame: the new press shows next frame
        b.held = b.down = true;
    } else {
        if (!b.held) return true;
        if (b.down) return false;  // pressed this frame: the release shows next frame
        b.held = false;
        b.up = true;
    }
    return true;
}

bool Input::Apply(const Event& e, double now) {
    switch (e.kind) {
        case EventKind::PointerDown: {
            if (TouchState* t = FindTouch(e.id)) {
                // The old touch began or ended this frame. An ended one is erased at the start of
                // the next, and the waiting down then starts a new touch.
                if (t->edge) return false;
                t->touch.position = e.position;  // a repeated down is a move
                return true;
            }
            // The gap runs from the last tap's lift to this press; a negative lastTapTime_ means
            // no tap yet. After a lift at 10.0 with count 1, a press close by at 10.2 gets count
            // 2, while one at 10.5 starts again at 1.
            const bool again = lastTapTime_ >= 0.0 && now - lastTapTime_ <= kMultiTapSeconds &&
                               glm::distance(e.position, lastTapPosition_) <= kMultiTapPixels;
            TouchState s;
            s.touch.fingerId = e.id;
            s.touch.phase = TouchPhase::Began;
            s.touch.position = e.position;
            s.touch.tapCount = again ? lastTapCount_ + 1 : 1;
            s.previousPosition = e.position;
            s.beganPosition = e.position;
            s.lastChangeTime = now;
            s.edge = true;
            touches_.push_back(s);
            return true;
        }
        case EventKind::PointerMove:
        case EventKind::PointerUp:
        case EventKind::PointerCancel: {
            TouchState* t = FindTouch(e.id);
            if (!t) return true;  // nothing down under that finger
            // Even a move waits behind an edge, so the Began frame reports the position of the
            // press itself.
            if (t->edge) return false;
            // A cancel is queued with a zero position, so the last known one is kept.
            if (e.kind != EventKind::PointerCancel) t->touch.position = e.position;
            if (e.kind == EventKind::PointerMove) return true;
            t->edge = true;
            t->touch.phase = e.kind == EventKind::PointerUp ? TouchPhase::Ended : TouchPhase::Canceled;
            // A touch that was canceled or ended too far from its start is no tap and leaves the
            // record of the earlier tap as it was.
            if (t->touch.phase == TouchPhase::Ended &&
                glm::distance(t->touch.position, t->beganPosition) <= kMultiTapPixels) {
                lastTapTime_ = now;
                lastTapPosition_ = t->touch.position;
                lastTapCount_ = t->touch.tapCount;
            }
            return true;
        }
        case EventKind::MouseDown:
        case EventKind::MouseUp:
            if (!ApplyButton(mouse_[e.id], e.kind == EventKind::MouseDown)) return false;
            mousePosition_ = e.position;
            return true;
        case EventKind::MouseMove:
            mousePosition_ = e.position;
            return true;
        case EventKind::KeyDown:
        case EventKind::KeyUp:
            return ApplyButton(keys_[e.id], e.kind == EventKind::KeyDown);
    }
    return true;
}

void Input::FinishTouches(double now) {
    for (TouchState& t : touches_) {
        Touch& touch = t.touch;
        if (t.edge && touch.phase == TouchPhase::Began) {
            touch.deltaPosition = Vector2(0.0f);
            touch.deltaTime = 0.0f;
            continue;
        }
        touch.deltaPosition = touch.position - t.previousPosition;
        // Measured from the last change, not the last frame: a finger that moved at 1.00, rested
        // and moves again at 1.08 gets 0.08.
        touch.deltaTime = static_cast<float>(now - t.lastChangeTime);
        if (t.edge) continue;  // Ended or Canceled
        // Compares net movement over the frame, so a finger that left and came back to the same
        // spot counts as still.
        const bool moved = touch.deltaPosition != Vector2(0.0f);
        touch.phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
        if (moved) t.lastChangeTime = now;
    }
}

bool Input::KeyHeld(KeyCode key) const {
    return ValidKey(key) && keys_[static_cast<int>(key)].held;
}

void Input::UpdateAxes(float unscaledDeltaTime) {
    for (Axis& axis : axes_) {
        const bool positive = KeyHeld(axis.positive[0]) || KeyHeld(axis.positive[1]);
        const bool negative = KeyHeld(axis.negative[0]) || KeyHeld(axis.negative[1]);
        axis.raw = (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
        // With smoothed at 0.6 and the opposite key pressed, a 0.1 second frame goes to 0 and then
        // to -0.3; without the reset it would still read 0.3.
        if (axis.raw != 0.0f && axis.smoothed != 0.0f && (axis.raw > 0.0f) != (axis.smoothed > 0.0f))
            axis.smoothed = 0.0f;  // reversing starts from the middle, not from the far side
        const float rate = axis.raw != 0.0f ? kKeySensitivity : kKeyGravity;
        axis.smoothed = Mathf::MoveTowards(axis.smoothed, axis.raw, rate * unscaledDeltaTime);
        axis.gamepad = axis.pendingGamepad;
    }
    UpdateTouchAxes();
}

void Input::UpdateTouchAxes() {
    // The sums start from zero because this can run more than once in a frame, from UpdateAxes and
    // again from ClaimPointer; adding on top would count a drag twice.
    for (Axis& axis : axes_) axis.touch = 0.0f;
    const TouchState* firstState = GameTouch(0);
    const Touch* first = firstState ? &firstState->touch : nullptr;
    for (const ControlSlot& slot : controls_)
        if (const TouchAxisControl* control = slot.control.get())
            axes_[slot.axis].touch += control->ValueFor(first);
}

int Input::FindAxis(std::string_view name) const {
    for (size_t i = 0; i < axes_.size(); ++i)
        if (axes_[i].name == name) return static_cast<int>(i);
    return -1;
}

int Input::FindOrDefineAxis(std::string_view name) {
    int index = FindAxis(name);
    if (index >= 0) return index;
    axes_.push_back(Axis{});
    axes_.back().name = std::string(name);
    return static_cast<int>(axes_.size()) - 1;
}

// Keeps the names already warned about, so that a query repeated each frame logs once. The
// returned pointer holds only until an axis is added.
const Input::Axis* Input::AxisForQuery(std::string_view name) {
    const int index = FindAxis(name);
    if (index >= 0) return &axes_[index];
    if (std::find(warnedAxes_.begin(), warnedAxes_.end(), name) == warnedAxes_.end()) {
        warnedAxes_.emplace_back(name);
        Log::Warning("Input: axis '{}' is not defined; it reads 0", name);
    }
    return nullptr;
}

}  // namespace engine
