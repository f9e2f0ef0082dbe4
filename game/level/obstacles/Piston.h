#pragma once
// A launch pad: the runner entering its trigger is thrown into the air, once per stay.

#include "engine/object/Component.h"

namespace ovorun {

class Piston : public engine::Component {
public:
    bool isTrigger = false;  // the runner is inside after being thrown

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnDisable() override;
};

}  // namespace ovorun
