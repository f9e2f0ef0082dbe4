/*
 * Maps a pointer position on the track to a value, and the value back to the anchors of the fill
 * and handle, with every change stored and placed by SetValueWithoutNotify.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::SetValue(float value) {
    const float before = value_;
    SetValueWithoutNotify(value);
    // Compares what was stored, so a request clamped or rounded back to the old value stays
    // silent: at 1 in [0, 1], SetValue(5) raises nothing.
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
    // The bounds may be reversed, but Clamp needs them in order.
    const float lo = std::fmin(minValue, maxValue), hi = std::fmax(minValue, maxValue);
    value = Mathf::Clamp(value, lo, hi);
    if (wholeNumbers) value = std::round(value);
    value_ = value;
    PlaceFillAndHandle();
}

float Slider::normalizedValue() const {
    return Mathf::InverseLerp(minValue, maxValue, value_);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e);
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    // Repeated here so that direct writes to minValue, maxValue or the rects also show.
    PlaceFillAndHandle();
}

// The track is the rect the fill stretches in (its parent), so the value under
// the finger is where the fill's end would be drawn.
void Slider::SetFromPointer(const PointerEventData& e) {
    const RectTransform* track = nullptr;
    for (const Ref<RectTransform>* part : {&fillRect, &handleRect})
        if (RectTransform* rt = part->get(); !track && rt && rt->transform().parent())
            track = rt->transform().parent()->gameObject().GetComponent<RectTransform>();
    if (!track) track = GetComponent<RectTransform>();
    if (!track || track->rect().width <= 0.0f) return;
    const Vector2 local = track->toCanvas().Inverse().Apply(e.position);
    // With the track at x -100 and 200 wide, local x 50 gives 150 / 200 = 0.75.
    const float t = Mathf::Clamp01((local.x - track->rect().x) / track->rect().width);
    SetValue(Mathf::LerpUnclamped(minValue, maxValue, t));
}

void Slider::PlaceFillAndHandle() {
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin.x = 0.0f;
        fill->anchorMax.x = n;
    }
    if (RectTransform* handle = handleRect.get()) handle->anchorMin.x = handle->anchorMax.x = n;
}

}  // namespace engine
