#pragma once
// The pre-fight upgrades' growth effects on the creature: punches of the legs,
// arms, body, and of the whole lower body for size steps (1.12 per step).

#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/tween/Tween.h"

namespace ovorun {

class CharacterEvolve : public engine::Component {
public:
    engine::Ref<engine::Transform> leftLeg, rightLeg, rightArm, leftArm, body, lowerBody;
    engine::Vector3 originalLowerbody{1.0f};
    float _upgradeSize = 1.12f;

    void Start() override;

    void ScaleLeg();
    void ScaleArm();
    void ScaleBody();
    void ScaleAll();

private:
    engine::Tween tw1, tw2;
};

}  // namespace ovorun
