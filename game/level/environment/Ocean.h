#pragma once
// Marks the sea object of a scene. It has no behaviour of its own; the sea's
// motion comes from SlideOcean and the bobbing islands from UnderWater.

#include "engine/object/Component.h"

namespace ovorun {

class Ocean : public engine::Component {};

}  // namespace ovorun
