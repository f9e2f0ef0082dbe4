#pragma once
// A scroll view: `content` (a child of this element) moves inside this
// element's rect, which clips what it draws as a RectMask does. Dragging
// scrolls; a release keeps moving with decelerating inertia, and content that
// is dragged past an edge stretches like rubber and springs back. It moves on
// unscaled time, so it scrolls in a paused game's menus.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class RectTransform;

class ScrollRect final : public Component, public PointerHandler {
public:
    Ref<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;
    float decelerationRate = 0.135f;  // velocity kept per second
    float elasticity = 0.1f;          // spring-back time, seconds

    // 0 at the top (or left), 1 at the bottom (or right).
    float normalizedPosition() const;
    void SetNormalizedPosition(float value);

    bool AcceptsDrag() const override { return true; }
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void LateUpdate() override;

    Vector2 velocity() const { return velocity_; }  // content units per second

private:
    // How far `content`, moved by `shift`, lies outside the range it may scroll in.
    Vector2 Offset(Vector2 shift) const;
    Vector2 PointerInView(Vector2 canvasPosition) const;

    Vector2 velocity_{0.0f};
    bool dragging_ = false;
    Vector2 pointerStart_{0.0f};
    Vector2 contentStart_{0.0f};
    Vector2 previousPosition_{0.0f};
};

// Clips the element's subtree to its rect (a scroll view clips as if it had one).
class RectMask final : public Component {};

}  // namespace engine
