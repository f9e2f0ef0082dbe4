#pragma once
// An on/off control: a click flips isOn, shows `graphic` (the check) exactly
// while on, and raises onValueChanged with the new value.

#include "engine/object/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class GameObject;

class Toggle final : public Selectable {
public:
    UIEvent<bool> onValueChanged;
    Ref<GameObject> graphic;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value);  // raises onValueChanged when it changes
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick(const PointerEventData& e) override;
    void LateUpdate() override;  // keeps `graphic` shown exactly while on

private:
    void ShowGraphic();
    bool isOn_ = false;
};

}  // namespace engine
