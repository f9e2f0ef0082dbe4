#pragma once
// A horizontal slider (or a plain bar when not interactable): `fillRect` is
// stretched from the left to the value's place, `handleRect` sits there. A
// press or drag on it sets the value from the finger. SetValue clamps to
// [minValue, maxValue] and raises onValueChanged when the value changes.

#include "engine/object/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

class Slider final : public Selectable {
public:
    UIEvent<float> onValueChanged;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    float value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;

    void OnPointerDown(const PointerEventData& e) override;
    bool AcceptsDrag() const override { return true; }
    void OnDrag(const PointerEventData& e) override;
    void LateUpdate() override;  // places fill and handle

private:
    void SetFromPointer(const PointerEventData& e);
    void PlaceFillAndHandle();
    float value_ = 0.0f;
};

}  // namespace engine
