#pragma once
// A block that slides sideways between clamps: each physics step it moves along its right axis at
// `speed` units a second (a whole number from 5 to 9 drawn at start) in `direction`; touching a
// collider tagged "Clamp" reverses it at the next physics step. No sliding once it has hit the
// runner. The vertical variant (isHorizontal off) only takes its offset along its forward axis.

#include "engine/math/Math.h"
#include "game/level/obstacles/MovableObstacle.h"

namespace ovorun {

class MovableObs : public MovableObstacle {
public:
    float speed = 5.0f;   // units per second
    float offset = 0.0f;  // initial displacement along its axis, units
    int direction = 1;    // +1 or -1; kept across reuse
    engine::Vector3 _startPos{0.0f};
    bool _changeDirection = false;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace ovorun
