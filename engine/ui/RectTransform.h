#pragma once
// The layout of one interface element inside its parent element's rectangle,
// added beside the object's Transform. Anchors (0..1 of the parent's rect) pin
// the element's edges; with equal anchors the element keeps its own size.
//   anchor box   = parent rect between anchorMin and anchorMax
//   size         = anchor box size + sizeDelta
//   pivot point  = lerp(anchor box min, max, pivot) + anchoredPosition
//   rect         = size placed so that its pivot sits on the pivot point
// On top of the layout the object's Transform moves (localPosition x, y),
// rotates (about z, degrees) and scales (localScale x, y) the element and all
// its children about the pivot point. Panel slides and punches tween exactly
// those, so a slide never disturbs the designed layout.
// Units are canvas units: the canvas's reference resolution (1080 × 1920,
// portrait) scaled to the screen by its scaler.

#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/ui/UIGeometry.h"

namespace engine {

class RectTransform final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};

    // The element's rectangle in its own layout space (before its Transform),
    // as of the UI module's last layout pass (or the last ForceLayout).
    const UIRect& rect() const { return rect_; }
    // Its own layout space to canvas units, including every ancestor's Transform.
    const UIAffine& toCanvas() const { return toCanvas_; }
    // Canvas-unit position of a point given in the element's layout space.
    Vector2 ToCanvas(Vector2 local) const { return toCanvas_.Apply(local); }
    // The element's four corners in canvas units, bottom-left first, counter-clockwise.
    void GetCanvasCorners(Vector2 (&corners)[4]) const;

    // Convenience set-ups for content code.
    // Fixed size at `position` from the anchor point `anchor` (pivot = anchor).
    void SetAnchored(Vector2 anchor, Vector2 position, Vector2 size);
    // Stretches between the parent's edges, inset by `left, bottom, right, top`.
    void SetStretch(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);
    Vector2 size() const { return {rect_.width, rect_.height}; }

    // Lays this element's subtree out now from its parent's current rect (tests,
    // or content that reads a rect in the frame it was built).
    void ForceLayout();

    // Every element's RectTransform; added when missing.
    static RectTransform& Of(GameObject& object);

private:
    friend class UIModule;
    friend class Canvas;
    friend class UILayout;
    UIRect rect_;
    UIAffine toCanvas_;
};

}  // namespace engine
