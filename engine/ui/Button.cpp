#include "engine/ui/Button.h"

#include "engine/object/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/UIModule.h"

namespace engine {
namespace {
constexpr int kPunchVibrato = 5;  // not a divisor of a 60 Hz frame count, so frames see the swing
constexpr float kPunchElasticity = 0.5f;
}  // namespace

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) Press();
}

void Button::Press() {
    if (punchScale > 0.0f && punchDuration > 0.0f && gameObject().activeInHierarchy()) {
        // A punch reads its start when it starts: finish the last one first, or
        // quick taps would leave the button at a wobbled scale.
        punch_.Kill(true);
        punch_ =
            DOPunchScale(transform(), Vector3(punchScale, punchScale, 0.0f), punchDuration, kPunchVibrato,
                         kPunchElasticity)
                .SetUpdate(true);  // menus work while the game is paused
    }
    onClick.Invoke();
    if (UIModule* ui = UIModule::Current()) ui->onButtonClick.Invoke(*this);
}

}  // namespace engine
