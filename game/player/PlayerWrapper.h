#pragma once
// The runner's outer object: it moves forward along its own forward axis, its
// uniform scale grows with the creature, and it turns at checkpoints.

#include "engine/object/Component.h"
#include "engine/tween/Tween.h"

namespace ovorun {

class PlayerWrapper : public engine::Component {
public:
    float rotateSmoothTime = 0.5f;  // seconds of a checkpoint turn

    void OnTriggerEnter(engine::Collider& other) override;
    // Posts PlayerRotate (the camera locks for the turn), then turns to yaw `angle` (absolute).
    void RotateHandler(float angle);

private:
    engine::Tween turn_;
};

}  // namespace ovorun
