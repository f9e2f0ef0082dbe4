#pragma once
// The little step of a worn pet: its body (everything above the ground) hops
// in a bouncy arc, leans into each hop and squashes a touch as it lands. Like
// WingFlap, the pose is a pure function of game time and a step allocates
// nothing.

#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Transform;
}

namespace ovorun {

class PetStep final : public engine::Component {
public:
    // The pivot at the pet's feet that carries its body.
    engine::Ref<engine::Transform> body;
    float hopsPerSecond = 2.2f;
    float hopHeight = 0.06f;   // units, at the top of a hop
    float leanDegrees = 6.0f;  // forward at the top of a hop
    float squash = 0.08f;      // height lost at the landing, as a fraction
    float phase = 0.0f;

    struct Pose {
        engine::Vector3 position{0.0f};
        engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
        engine::Vector3 scale{1.0f};
    };
    Pose PoseAt(float seconds) const;

    void Update() override;
};

}  // namespace ovorun
