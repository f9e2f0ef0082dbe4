/*
 * Turns taps, drags and key presses into single events in one list sorted by frame, then replays
 * them into the Input module. The scheduling calls all go through Add; Feed advances the frame
 * counter and delivers whatever is due. Both rely on next_, which splits the list into events
 * already played and events still to come.
 */
#include "engine/input/TouchScript.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace engine {

TouchScript::TouchScript(Input& input) : input_(&input) {
    input.AddScript(*this);
}

TouchScript::~TouchScript() {
    if (input_) input_->RemoveScript(*this);
}

TouchScript& TouchScript::Tap(int frame, Vector2 position, int fingerId) {
    Add(frame, Kind::Down, fingerId, position);
    Add(frame + 1, Kind::Up, fingerId, position);
    return *this;
}

TouchScript& TouchScript::Drag(int frame, Vector2 from, Vector2 to, int frames, int fingerId) {
    // At least one step, so that a Move reaches `to` before the Up. Drag(10, (0,0), (8,0), 4)
    // gives Down at 10, Moves at 11 to 14 with x = 2, 4, 6, 8, and Up at 15.
    frames = std::max(frames, 1);
    Add(frame, Kind::Down, fingerId, from);
    for (int k = 1; k <= frames; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(frames);
        Add(frame + k, Kind::Move, fingerId, k == frames ? to : from + (to - from) * t);
    }
    Add(frame + frames + 1, Kind::Up, fingerId, to);
    return *this;
}

TouchScript& TouchScript::Press(int frame, KeyCode key, int holdFrames) {
    // Key events carry the key code in id; their position is unused.
    Add(frame, Kind::KeyDown, static_cast<int>(key), Vector2(0.0f));
    Add(frame + std::max(holdFrames, 1), Kind::KeyUp, static_cast<int>(key), Vector2(0.0f));
    return *this;
}

void TouchScript::Add(int frame, Kind kind, int id, Vector2 position) {
    // A frame already played means "as soon as possible".
    frame = std::max(frame, frame_ + 1);
    // Searching from next_ keeps new events out of the played part. upper_bound places an event
    // after others of the same frame, which preserves scheduling order.
    auto at = std::upper_bound(events_.begin() + static_cast<std::ptrdiff_t>(next_), events_.end(), frame,
                               [](int f, const Event& e) { return f < e.frame; });
    events_.insert(at, Event{frame, kind, id, position});
}

void TouchScript::Feed() {
    ++frame_;
    while (next_ < events_.size() && events_[next_].frame <= frame_) {
        const Event& e = events_[next_++];
        switch (e.kind) {
            case Kind::Down:
                input_->PointerDown(e.id, e.position);
                break;
            case Kind::Move:
                input_->PointerMove(e.id, e.position);
                break;
            case Kind::Up:
                input_->PointerUp(e.id, e.position);
                break;
            case Kind::KeyDown:
                input_->KeyDown(static_cast<KeyCode>(e.id));
                break;
            case Kind::KeyUp:
                input_->KeyUp(static_cast<KeyCode>(e.id));
                break;
        }
    }
}

}  // namespace engine
