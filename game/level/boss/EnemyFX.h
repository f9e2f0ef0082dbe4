#pragma once
// The attack and head effects of one boss model, switched on and off by the
// boss while it attacks and when it is kicked. Set by the scene.

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace ovorun {

class EnemyFX : public engine::Component {
public:
    engine::Ref<engine::GameObject> headFx;
    engine::Ref<engine::GameObject> rightFx;
    engine::Ref<engine::GameObject> leftFx;
};

}  // namespace ovorun
