#pragma once
// One finger on the screen as game code sees it in the current frame.
// Positions are screen pixels, origin bottom-left, y up.

#include "engine/math/Math.h"

namespace engine {

enum class TouchPhase {
    Began,       // went down this frame
    Moved,       // down, and moved since the previous frame
    Stationary,  // down, and still since the previous frame
    Ended,       // lifted; reported for this one frame, then gone
    Canceled,    // taken away by the system; reported for this one frame, then gone
};

struct Touch {
    int fingerId = 0;  // stable while the finger is down; the mouse is finger 0
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{0.0f};
    Vector2 deltaPosition{0.0f};  // since the previous frame; zero in the Began frame
    float deltaTime = 0.0f;       // unscaled seconds since this touch last began or moved
    int tapCount = 1;             // 2 for the second quick tap at the same spot, and so on
};

}  // namespace engine
