#pragma once
// A lethal trigger: the runner entering it takes the damage (its protection, if any, absorbs
// it) and the hit is announced at the runner.

#include "engine/object/Component.h"

namespace ovorun {

class CanKillPlayer : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace ovorun
