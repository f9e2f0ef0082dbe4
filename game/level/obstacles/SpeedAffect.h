#pragma once
// A speed pad: the runner entering its trigger runs at `ratio` times its speed for a while
// (the runner's own speed change; pads do not stack).

#include "engine/object/Component.h"

namespace ovorun {

class SpeedAffect : public engine::Component {
public:
    float ratio = 1.0f;  // multiple of the running speed

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace ovorun
