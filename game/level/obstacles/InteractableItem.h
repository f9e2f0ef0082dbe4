#pragma once
// Marks the bodies that the level's physics zones may be limited to; no behaviour of its own.

#include "engine/object/Component.h"

namespace ovorun {

class InteractableItem : public engine::Component {};

}  // namespace ovorun
