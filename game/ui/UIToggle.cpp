/*
 * Select hands the choice to the group, which calls Toggle back on its listed toggles; without a
 * group it does nothing.
 */
#include "game/ui/UIToggle.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/ui/UIToggleGroup.h"

namespace ovorun {

void UIToggle::Select() {
    if (UIToggleGroup* g = group.get()) g->Select(this);
}

void UIToggle::Toggle(bool on) {
    for (const engine::Ref<engine::GameObject>& element : toggleObj)
        if (engine::GameObject* object = element.get()) object->SetActive(on);
    // Raised after the elements switch, and again when a toggle already on is reselected.
    if (on) OnToggleEvent.Invoke();
    if (UIToggleGroup* g = group.get(); g && g->ScaleDiff)
        transform().SetLocalScale(engine::Vector3(on ? 1.0f : kUnselectedScale));
}

}  // namespace ovorun
