/*
 * Stores the state and shows the check before raising the event, so listeners see both already
 * updated.
 */
#include "engine/ui/Toggle.h"

#include "engine/object/GameObject.h"

namespace engine {

void Toggle::SetIsOn(bool value) {
    if (value == isOn_) return;
    SetIsOnWithoutNotify(value);
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn_ = value;
    ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    // Puts right a check assigned or switched elsewhere since the last change.
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (GameObject* check = graphic.get(); check && check->activeSelf() != isOn_) check->SetActive(isOn_);
}

}  // namespace engine
