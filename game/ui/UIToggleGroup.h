#pragma once
// A radio group of UIToggles: selecting one turns it on and the others off,
// in list order. With ScaleDiff the selected toggle is drawn at full size and
// the others smaller.

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace ovorun {

class UIToggle;

class UIToggleGroup : public engine::Component {
public:
    std::vector<engine::Ref<UIToggle>> listToggle;
    bool ScaleDiff = false;

    void Select(const UIToggle* toggle);
};

}  // namespace ovorun
