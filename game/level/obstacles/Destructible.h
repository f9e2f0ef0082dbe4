#pragma once
// A prop the player can tap to break: a pointer press on its collider swaps it for
// `destroyedVersion` at the same pose.

#include "engine/object/Component.h"
#include "engine/object/Template.h"

namespace ovorun {

class Destructible : public engine::Component {
public:
    engine::Template destroyedVersion;

    void OnPointerDown() override;
};

}  // namespace ovorun
