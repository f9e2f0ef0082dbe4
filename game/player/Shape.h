#pragma once
// The six part objects of one monster kind's body.

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace ovorun {

struct Shape {
    engine::Ref<engine::GameObject> leftLeg, rightLeg, leftArm, rightArm, head, body;
};

}  // namespace ovorun
