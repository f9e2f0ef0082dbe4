#pragma once
// The list of panel templates the panel manager creates panels from. Each
// entry is a recipe whose root carries the concrete UIPanel component; `id`
// is that panel's GetID(), recorded so the list can be searched without
// building anything.

#include <vector>

#include "engine/object/Template.h"
#include "game/ui/PanelTypes.h"

namespace ovorun {

struct PanelTemplate {
    UI_PANEL id = UI_PANEL::NONE;
    engine::Template recipe;
};

struct PanelInstance {
    std::vector<PanelTemplate> Instances;
};

}  // namespace ovorun
