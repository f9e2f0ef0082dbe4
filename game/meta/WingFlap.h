#pragma once
// Flaps a pair of worn wings: each wing hangs on a pivot at the wing's root,
// which this turns up and down (about the creature's forward axis) and a
// little back and forth, the right wing mirroring the left. The pose is a pure
// function of game time, so two runs of the same frames flap alike, and a step
// writes two rotations and allocates nothing.

#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Transform;
}

namespace ovorun {

class WingFlap final : public engine::Component {
public:
    engine::Ref<engine::Transform> leftWing;
    engine::Ref<engine::Transform> rightWing;
    float beatsPerSecond = 1.5f;
    float liftDegrees = 24.0f;   // up and down, either side of the rest pose
    float sweepDegrees = 10.0f;  // back and forth
    float phase = 0.0f;          // fraction of a beat, so wings of one scene need not beat together

    // The left wing's pivot rotation `seconds` into the flapping; the right
    // wing's is its mirror image.
    engine::Quaternion LeftPose(float seconds) const;
    engine::Quaternion RightPose(float seconds) const;

    void Update() override;
};

}  // namespace ovorun
