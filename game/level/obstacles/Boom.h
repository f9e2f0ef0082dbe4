#pragma once
// Marks an object as a blast for the components that look for one; no behaviour of its own.

#include "engine/object/Component.h"

namespace ovorun {

class Boom : public engine::Component {};

}  // namespace ovorun
