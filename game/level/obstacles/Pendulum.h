#pragma once
// A swinging blade: each frame its local rotation is Euler(0, 0 or 90, limit × sin(t + phase)),
// t in seconds since the game started, so one swing cycle takes 2π s. The phase is a random
// fraction of `speed` when randomStart, else 0 (every such pendulum swings in step). After it
// has hit the runner it turns kinematic and is held where it was created.

#include "engine/math/Math.h"
#include "game/level/obstacles/MovableObstacle.h"

namespace ovorun {

class Pendulum : public MovableObstacle {
public:
    float speed = 0.0f;   // a whole number from 30 to 69 drawn at start; scales the phase
    float limit = 75.0f;  // amplitude, degrees
    bool randomStart = false;
    float _random = 0.0f;  // in [0, 1] when randomStart, else 0
    engine::Vector3 initialPos{0.0f};

    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace ovorun
