#pragma once
// Adds (x, y, z) degrees to its local Euler angles every 0.0167 s of game time while enabled,
// the first step at once: about 60 steps a second whatever the frame rate.

#include "engine/math/Math.h"
#include "engine/object/Component.h"

namespace ovorun {

class RotatorOb : public engine::Component {
public:
    float x = 0.0f;  // degrees per step
    float y = 0.0f;
    float z = 0.0f;

    void OnEnable() override;
    void Update() override;

private:
    // The angles are kept here rather than read back from the rotation, which would fold an X
    // angle past 90 degrees back and stall the turn there.
    engine::Vector3 euler_{0.0f};
    double nextStep_ = 0.0;  // game time of the next step
};

}  // namespace ovorun
