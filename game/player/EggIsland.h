#pragma once
// Marks the egg island's object, so cameras and tools can find it.

#include "engine/object/Component.h"

namespace ovorun {

class EggIsland final : public engine::Component {};

}  // namespace ovorun
