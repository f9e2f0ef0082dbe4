#pragma once
// Scripted pointer and key input for tests and tools: taps, drags and key
// presses scheduled by frame, fed into an Input module as the engine ticks.
// Frame 1 is the first frame the engine runs after the script is made.
// Scheduling is set-up work; playing allocates nothing. If the module goes
// before the script, the script simply stops feeding.

#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Math.h"

namespace engine {

class Input;

class TouchScript {
public:
    explicit TouchScript(Input& input);
    ~TouchScript();
    TouchScript(const TouchScript&) = delete;
    TouchScript& operator=(const TouchScript&) = delete;

    // Down at `frame` (Began there), up the frame after (Ended there).
    TouchScript& Tap(int frame, Vector2 position, int fingerId = 0);
    // Down at `from` in `frame`, then equal steps that reach `to` at frame + frames
    // (Moved in each), up the frame after that (Ended, still at `to`).
    TouchScript& Drag(int frame, Vector2 from, Vector2 to, int frames, int fingerId = 0);
    // Key held from `frame` for `holdFrames` frames.
    TouchScript& Press(int frame, KeyCode key, int holdFrames = 1);

    // Frames played so far.
    int frame() const { return frame_; }
    bool finished() const { return next_ == events_.size(); }

private:
    friend class Input;
    enum class Kind : unsigned char { Down, Move, Up, KeyDown, KeyUp };
    struct Event {
        int frame;
        Kind kind;
        int id;
        Vector2 position;
    };

    void Add(int frame, Kind kind, int id, Vector2 position);
    // Called by the module at the start of each frame.
    void Feed();

    Input* input_;
    std::vector<Event> events_;  // by frame, then in the order scheduled
    size_t next_ = 0;
    int frame_ = 0;
};

}  // namespace engine
