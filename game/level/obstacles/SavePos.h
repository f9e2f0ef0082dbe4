#pragma once
// A placed checkpoint saver with its checkpoint. It does nothing to the runner yet: what saving
// is to mean is still open, so the level can carry it without effect.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Transform;
}

namespace ovorun {

class SavePos : public engine::Component {
public:
    engine::Ref<engine::Transform> checkPoint;
};

}  // namespace ovorun
