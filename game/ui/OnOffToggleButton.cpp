/*
 * Stores the new state before switching the layers and invoking StateUpdated, so a subscriber that
 * calls IsOn() reads the new value.
 */
#include "game/ui/OnOffToggleButton.h"

#include "engine/object/GameObject.h"

namespace ovorun {

void OnOffToggleButton::SetValue(bool value, bool notify) {
    isOn = value;
    if (engine::GameObject* on = onLayer.get()) on->SetActive(value);
    if (engine::GameObject* off = offLayer.get()) off->SetActive(!value);
    if (notify) StateUpdated.Invoke(value);
}

}  // namespace ovorun
