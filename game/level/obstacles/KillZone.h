#pragma once
// A placed kill zone. It does nothing to the runner yet: what it is to do is still open, so the
// level can carry it without effect.

#include "engine/object/Component.h"

namespace ovorun {

class KillZone : public engine::Component {};

}  // namespace ovorun
