/*
 * Writes an element's layout inputs and reads back the result. The setters change only anchors,
 * pivot, position and size; rect_ and toCanvas_, which GetCanvasCorners combines, keep their old
 * values until the next layout.
 */
#include "engine/ui/RectTransform.h"

#include "engine/object/GameObject.h"
#include "engine/ui/internal/UILayout.h"

namespace engine {

RectTransform& RectTransform::Of(GameObject& object) {
    if (RectTransform* rt = object.GetComponent<RectTransform>()) return *rt;
    return object.AddComponent<RectTransform>();
}

void RectTransform::GetCanvasCorners(Vector2 (&corners)[4]) const {
    corners[0] = toCanvas_.Apply({rect_.x, rect_.y});
    corners[1] = toCanvas_.Apply({rect_.x + rect_.width, rect_.y});
    corners[2] = toCanvas_.Apply({rect_.x + rect_.width, rect_.y + rect_.height});
    corners[3] = toCanvas_.Apply({rect_.x, rect_.y + rect_.height});
}

void RectTransform::SetAnchored(Vector2 anchor, Vector2 position, Vector2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::SetStretch(float left, float bottom, float right, float top) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    const Vector2 inset{left + right, bottom + top};
    // Uses the pivot as it is now, so set the pivot first. With left 10, right 30 and pivot 0.5,
    // sizeDelta.x is -40 and anchoredPosition.x is 10 - 20 = -10.
    sizeDelta = -inset;
    // Whatever the pivot, the rect's bottom-left lands at (left, bottom) from the parent's.
    anchoredPosition = Vector2(left, bottom) - pivot * inset;
}

void RectTransform::ForceLayout() {
    UILayout::ForceLayout(*this);
}

}  // namespace engine
