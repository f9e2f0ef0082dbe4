#pragma once
// A look-at point for the egg close-up: sits part of the way from where the
// scene put it towards the egg (plus an offset), in its parent's space, so the
// shot frames the egg and the island together. smoothTime in [0, 1] is that share.

#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

namespace ovorun {

class VcamTargetUpdate final : public engine::Component {
public:
    engine::Ref<engine::Transform> egg;
    engine::Vector3 originalPos{0.0f};
    engine::Vector3 offset{0.0f};
    float smoothTime = 0.5f;

    void Start() override;
    void Update() override;
};

}  // namespace ovorun
