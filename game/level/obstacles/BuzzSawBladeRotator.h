#pragma once
// Spins a saw blade about its own X axis at `speed` degrees a second.

#include "engine/object/Component.h"

namespace ovorun {

class BuzzSawBladeRotator : public engine::Component {
public:
    int speed = 10;  // degrees per second

    void Update() override;
};

}  // namespace ovorun
