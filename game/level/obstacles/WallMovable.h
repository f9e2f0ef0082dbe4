#pragma once
// A wall that rises out of the road and sinks back: it moves along world up at `speed` between
// its low height `posYDown` and `posYDown + height` (height = its local y scale), resting 0.25 s
// at each end. With `isRandom`, after a rise it may hold up for 1.5 s, and then again 1.25 s at
// a time, on the toss of a coin.

#include "engine/object/Component.h"
#include "engine/time/Routine.h"

namespace ovorun {

class WallMovable : public engine::Component {
public:
    bool isDown = true;  // at the low position and rising next
    bool isRandom = true;
    float speed = 2.0f;     // units per second
    float height = 0.0f;    // units
    float posYDown = 0.0f;  // world height of the low position
    bool isWaiting = false;
    bool canChange = true;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    engine::Routine WaitToChange(float seconds);
    engine::Routine Retry(float seconds);
};

}  // namespace ovorun
