#pragma once
// A steady turner: from its start it turns about its own X axis by `rotation` degrees every
// `duration` seconds, linearly, each turn starting again from the start orientation.

#include "engine/object/Component.h"

namespace ovorun {

class RotationHelper : public engine::Component {
public:
    float duration = 0.0f;  // seconds per turn
    int rotation = 0;       // degrees per turn

    void Start() override;

private:
    float turned_ = 0.0f;  // degrees into the current turn
};

}  // namespace ovorun
