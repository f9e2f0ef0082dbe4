#pragma once
// Clean-up of the debris a broken trap leaves: destroys its object 2 s after it starts (it frees
// the object; it does not return it to a pool).

#include "engine/object/Component.h"

namespace ovorun {

class Despawn : public engine::Component {
public:
    void Start() override;
};

}  // namespace ovorun
