#pragma once
// The layout pass: computes every active element's rect and toCanvas affine,
// parents before children, as RectTransform.h describes; layout groups place
// (and, with fitContent, size around) their children before the children lay
// out their own subtrees; SafeArea elements take the safe rectangle as anchors.
// Allocates nothing.

#include "engine/math/Math.h"
#include "engine/ui/UIGeometry.h"

namespace engine {

class Canvas;
class GameObject;
class UIPartsCache;
struct UIParts;
class RectTransform;
class Transform;

struct UILayoutContext {
    Vector2 screen{0.0f};  // pixels
    // Unsafe screen edges, pixels.
    float insetLeft = 0.0f, insetBottom = 0.0f, insetRight = 0.0f, insetTop = 0.0f;

    // The current engine's screen and safe area.
    static UILayoutContext Current();
};

class UILayout {
public:
    // A root canvas and its whole active tree. The cache, when given, keeps
    // what each object's components are between frames.
    static void LayoutCanvas(Canvas& canvas, const UILayoutContext& context, UIPartsCache* cache = nullptr);
    // One element's subtree from its parent's current rect (its siblings too
    // when the parent's layout group places them together).
    static void ForceLayout(RectTransform& element);

    // The map from a parent's layout space into the element's, for its
    // Transform's position, rotation and scale about `pivotPoint`.
    static UIAffine LocalAffine(const Transform& transform, Vector2 pivotPoint);

private:
    struct Pass {
        const UILayoutContext& context;
        UIPartsCache* cache;
        UIParts PartsOf(const GameObject& object) const;
    };
    static void LayoutChildren(GameObject& parent, const UIParts& parts, const UIRect& rect,
                               const UIAffine& toCanvas, const Pass& pass);
    static void Place(GameObject& object, const UIParts& parts, UIRect rect, const UIAffine& parentToCanvas,
                      const Pass& pass);
    static UIRect AnchoredRect(GameObject& object, const UIParts& parts, const UIRect& parentRect,
                               const Pass& pass);
    static UIRect CanvasRect(const Canvas& canvas, const UILayoutContext& context);
};

}  // namespace engine
