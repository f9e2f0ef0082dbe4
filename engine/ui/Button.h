#pragma once
// A pressable button: on click (released over it, no drag) it gives a short
// scale punch and raises onClick. Pressing a button never reaches the game's
// touch queries (no steering, no attack).

#include "engine/tween/Tween.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button final : public Selectable {
public:
    UIEvent<> onClick;
    // Scale punch on a click; 0 for none.
    float punchScale = 0.12f;
    float punchDuration = 0.2f;

    void OnPointerClick(const PointerEventData& e) override;
    // What a click does, for code that must press it without a pointer.
    void Press();

private:
    Tween punch_;  // the running punch, finished before a new one starts so the scale never drifts
};

}  // namespace engine
