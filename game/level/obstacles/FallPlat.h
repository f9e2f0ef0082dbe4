#pragma once
// A platform that gives way: `fallTime` seconds after the runner ("Player") first lands on it,
// it is destroyed.

#include "engine/object/Component.h"

namespace ovorun {

class FallPlat : public engine::Component {
public:
    float fallTime = 0.5f;  // seconds

    void OnCollisionEnter(engine::Collision& collision) override;
};

}  // namespace ovorun
