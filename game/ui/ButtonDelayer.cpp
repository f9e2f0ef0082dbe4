#include "game/ui/ButtonDelayer.h"

#include "engine/object/GameObject.h"
#include "engine/time/Time.h"

namespace ovorun {

void ButtonDelayer::SetButtonsActive(bool active) {
    for (const engine::Ref<engine::GameObject>& button : buttons)
        if (engine::GameObject* object = button.get()) object->SetActive(active);
}

void ButtonDelayer::OnEnable() {
    SetButtonsActive(false);
    timer = 0.0f;
}

void ButtonDelayer::Update() {
    // Once due, every frame from then on, not only the first.
    if (timer >= time)
        SetButtonsActive(true);
    else
        timer += engine::Time::deltaTime();
}

}  // namespace ovorun
