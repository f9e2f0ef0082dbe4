#pragma once
// Spins its object about one local Euler axis at `Speed` degrees a second; the other two angles
// stay as they were when it was enabled.

#include <cstdint>

#include "engine/math/Math.h"
#include "game/core/PvMonobehavior.h"

namespace ovorun {

enum class RotateAxis : int32_t { X = 0, Y = 1, Z = 2 };

class AutoRotate : public PvMonobehavior {
public:
    float Speed = 0.0f;  // degrees per second
    RotateAxis Axis = RotateAxis::Z;
    float newValue = 0.0f;  // the angle turned so far, degrees

    void OnEnable() override;
    void Update() override;

private:
    // Kept rather than read back each frame: reading the angles from the rotation folds an X
    // angle past 90 degrees and flips the other two.
    engine::Vector3 euler_{0.0f};
};

}  // namespace ovorun
