#pragma once
// The two-state switch of the settings popup: onLayer shows exactly while on,
// offLayer exactly while off. A click on the element flips it and tells
// StateUpdated. Disabling the element drops every StateUpdated subscriber:
// owners subscribe again each time they open.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"

namespace engine {
class GameObject;
}

namespace ovorun {

class OnOffToggleButton : public engine::Component, public engine::PointerHandler {
public:
    engine::Ref<engine::GameObject> onLayer;
    engine::Ref<engine::GameObject> offLayer;
    bool isOn = false;
    engine::UIEvent<bool> StateUpdated;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value) { SetValue(value, true); }  // notifies
    void SetValue(bool value, bool notify);
    void SetValueWithoutNotify(bool on) { SetValue(on, false); }
    void Toggle() { SetValue(!isOn, true); }

    void OnPointerClick(const engine::PointerEventData&) override { Toggle(); }
    void OnDisable() override { StateUpdated.RemoveAllListeners(); }
};

}  // namespace ovorun
