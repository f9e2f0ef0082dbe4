#pragma once
// A trap turning about its own Y axis at 100 × `speed` degrees a second; it stops turning once
// it has hit the runner.

#include "game/level/obstacles/MovableObstacle.h"

namespace ovorun {

class RotatorYAxis : public MovableObstacle {
public:
    float speed = 0.0f;  // degrees per 0.01 s

    void Update() override;
};

}  // namespace ovorun
