#pragma once
// A clean-up zone: every object whose collider enters its trigger is destroyed.

#include "engine/object/Component.h"

namespace ovorun {

class DestroyObjects : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace ovorun
