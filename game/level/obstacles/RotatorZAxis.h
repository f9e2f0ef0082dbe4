#pragma once
// A trap turning about its own Z axis at 100 × `speed` degrees a second (300 by default); unlike
// the Y rotator it keeps turning after a hit.

#include "game/level/obstacles/MovableObstacle.h"

namespace ovorun {

class RotatorZAxis : public MovableObstacle {
public:
    float speed = 3.0f;  // degrees per 0.01 s

    void Update() override;
};

}  // namespace ovorun
