#pragma once
// One world of the game: the DNA pickups and the stair piece its levels are
// built from, and the materials of its road and of its eggs (by name until the
// render layer has material assets).

#include <string>
#include <vector>

#include "engine/object/Template.h"

namespace ovorun {

struct World_SO {
    std::vector<engine::Template> listDna;
    engine::Template stair;
    std::string roadMaterial;
    std::vector<std::string> eggMaterials;
};

}  // namespace ovorun
