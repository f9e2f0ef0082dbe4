#pragma once
// One choice of a radio group (UIToggleGroup): selecting it turns it on and
// every other toggle of its group off. While on its toggleObj elements show;
// turning on raises OnToggleEvent.

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/UIEvent.h"

namespace engine {
class GameObject;
}

namespace ovorun {

class UIToggleGroup;

class UIToggle : public engine::Component {
public:
    static constexpr float kUnselectedScale = 0.8f;  // with the group's ScaleDiff

    engine::Ref<UIToggleGroup> group;
    std::vector<engine::Ref<engine::GameObject>> toggleObj;
    engine::UIEvent<> OnToggleEvent;

    void Select();
    void Toggle(bool on);
};

}  // namespace ovorun
