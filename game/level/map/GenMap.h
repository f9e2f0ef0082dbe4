#pragma once
// Sampled points of a path laid along the road, for tools that place things on
// it. Filled in the scene; nothing in the running game reads it.

#include <vector>

#include "engine/object/Component.h"
#include "game/level/map/PathSample.h"

namespace ovorun {

class GenMap : public engine::Component {
public:
    std::vector<PathSample> splineSample;
};

}  // namespace ovorun
