#pragma once
// Puts a multi-part obstacle back together when it is reused: the direct
// children and their local positions are recorded when it is created, and every
// time it is enabled again (spawned from its pool) each recorded child is
// switched back on and returned to its place.

#include <vector>

#include "engine/math/Math.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace ovorun {

class ObstacleVariant : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> childObs;
    std::vector<engine::Vector3> initialPositions;  // local, same order as childObs

    void Awake() override;
    void OnEnable() override;
};

}  // namespace ovorun
