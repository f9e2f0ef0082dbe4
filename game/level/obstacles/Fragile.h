#pragma once
// A breakable obstacle of the "Tier 3" pool: anything entering its trigger takes it off the road
// and leaves its cracked version in its place (upright, cleared away 2 s later).

#include "engine/object/Component.h"
#include "engine/object/Template.h"

namespace ovorun {

class Fragile : public engine::Component {
public:
    engine::Template crackedObject;  // the broken version

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace ovorun
