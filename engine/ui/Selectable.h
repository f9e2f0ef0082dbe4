#pragma once
// The base of the pressable controls (Button, Toggle, Slider): interactable
// state (its own flag and every CanvasGroup above it), and the look of its
// target graphic in the normal, pressed and disabled states (a tint of the
// graphic's colour chosen at the first look-up, so content sets the base colour once).

#include "engine/object/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    // The graphic tinted by the state; by default the Graphic on the same object.
    Ref<Graphic> targetGraphic;
    Color normalTint = Color::white;
    Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledTint{0.6f, 0.6f, 0.6f, 0.6f};

    // Its own flag and the groups above it.
    bool IsInteractable() const override;
    bool isPressed() const { return pressed_; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnDisable() override;
    void LateUpdate() override;  // applies the state's tint

protected:
    Selectable() = default;
    bool pressed_ = false;
    bool baseColorTaken_ = false;
    Color baseColor_ = Color::white;
};

}  // namespace engine
