/*
 * Scrolls by writing the content's anchoredPosition. Drag events place the content under the
 * finger, with rubber resistance past an edge, while LateUpdate measures the resulting speed.
 * After release LateUpdate moves the content itself, by inertia inside the range and by a spring
 * outside it. Both paths rely on Offset, which reads laid-out rects, so code that moves the
 * content lays it out again before measuring it.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

constexpr float kStopSpeed = 1.0f;        // content units per second below which inertia stops
constexpr float kVelocityFollow = 10.0f;  // how fast the drag velocity follows the finger, per second
constexpr float kSnapDistance = 0.01f;    // spring-back this close to the edge lands on it

// Past an edge the content follows the finger less and less, never beyond a view's size.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // Grows almost linearly at first, then flattens towards viewSize: in a view of 100, a pull of
    // 50 shows about 21.6 and one of 100 about 35.5.
    const float magnitude = (1.0f - 1.0f / (std::fabs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize;
    return overStretch < 0.0f ? -magnitude : magnitude;
}

}  // namespace

// Returns the correction that brings the content back into range, so its sign is opposite to the
// overshoot; zero means in range. With a view from 0 to 100 and content 300 high, the content's
// top may lie from 100 to 300, and a top at 80 gives +20.
Vector2 ScrollRect::Offset(Vector2 shift) const {
    const RectTransform* c = content.get();
    const RectTransform* view = GetComponent<RectTransform>();
    if (!c || !view) return Vector2(0.0f);
    const UIRect& v = view->rect();
    UIRect r = c->rect();
    r.x += shift.x;
    r.y += shift.y;
    Vector2 offset{0.0f};
    if (horizontal) {
        // Content narrower than the view leaves no range, so it is held at the left edge.
        const float maxLeft = v.x, minLeft = v.x - std::fmax(0.0f, r.width - v.width);
        if (r.x > maxLeft)
            offset.x = maxLeft - r.x;
        else if (r.x < minLeft)
            offset.x = minLeft - r.x;
    }
    if (vertical) {
        const float top = r.y + r.height, viewTop = v.y + v.height;
        const float minTop = viewTop, maxTop = viewTop + std::fmax(0.0f, r.height - v.height);
        if (top < minTop)
            offset.y = minTop - top;
        else if (top > maxTop)
            offset.y = maxTop - top;
    }
    return offset;
}

// Undoing the view's whole transform keeps drag distances right when the view or an ancestor is
// scaled or rotated.
Vector2 ScrollRect::PointerInView(Vector2 canvasPosition) const {
    const RectTransform* view = GetComponent<RectTransform>();
    return view ? view->toCanvas().Inverse().Apply(canvasPosition) : canvasPosition;
}

// Not clamped: content stretched past an edge gives values below 0 or above 1. Vertical wins when
// both axes scroll.
float ScrollRect::normalizedPosition() const {
    const RectTransform* c = content.get();
    const RectTransform* view = GetComponent<RectTransform>();
    if (!c || !view) return 0.0f;
    const UIRect& v = view->rect();
    const UIRect& r = c->rect();
    if (vertical) {
        const float range = r.height - v.height;
        return range > 0.0f ? (r.y + r.height - (v.y + v.height)) / range : 0.0f;
    }
    const float range = r.width - v.width;
    return range > 0.0f ? (v.x - r.x) / range : 0.0f;
}

void ScrollRect::SetNormalizedPosition(float value) {
    RectTransform* c = content.get();
    const RectTransform* view = GetComponent<RectTransform>();
    if (!c || !view) return;
    c->ForceLayout();
    const UIRect& v = view->rect();
    const UIRect& r = c->rect();
    if (vertical) {
        const float range = std::fmax(0.0f, r.height - v.height);
        // Moves by the gap between the wanted top edge and the current one, so the result holds
        // for whatever anchors and pivot the content has.
        c->anchoredPosition.y += v.y + v.height + value * range - (r.y + r.height);
    } else {
        const float range = std::fmax(0.0f, r.width - v.width);
        c->anchoredPosition.x += v.x - value * range - r.x;
    }
    velocity_ = Vector2(0.0f);
    previousPosition_ = c->anchoredPosition;
    c->ForceLayout();
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    RectTransform* c = content.get();
    if (!c) return;
    dragging_ = true;
    velocity_ = Vector2(0.0f);
    // OnDrag works from these two starting points instead of summing deltas, so resistance at an
    // edge never accumulates as drift.
    pointerStart_ = PointerInView(e.position);
    contentStart_ = c->anchoredPosition;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* c = content.get();
    const RectTransform* view = GetComponent<RectTransform>();
    if (!dragging_ || !c || !view) return;
    Vector2 delta = PointerInView(e.position) - pointerStart_;
    if (!horizontal) delta.x = 0.0f;
    if (!vertical) delta.y = 0.0f;
    Vector2 position = contentStart_ + delta;
    const Vector2 offset = Offset(position - c->anchoredPosition);
    // Puts the content exactly on the edge; the lines below then let it past again by the reduced
    // amount, subtracting because the offset points back inwards.
    position += offset;
    if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, view->rect().width);
    if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, view->rect().height);
    c->anchoredPosition = position;
}

// Leaves velocity_ alone, since LateUpdate carries on from it as inertia.
void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    const float dt = Engine::Current().clock().unscaledDeltaTime;
    if (!c || dt <= 0.0f) return;
    c->ForceLayout();  // this frame's drag has moved it since the last layout
    Vector2 position = c->anchoredPosition;
    if (dragging_) {
        const Vector2 fingerVelocity = (position - previousPosition_) / dt;
        // Smooths out uneven pointer events, and a finger held still before release bleeds the
        // speed away: at 60 frames per second a sixth goes each frame.
        velocity_ += (fingerVelocity - velocity_) * Mathf::Clamp01(dt * kVelocityFollow);
    } else {
        const Vector2 offset = Offset(Vector2(0.0f));
        for (int axis = 0; axis < 2; ++axis) {
            if (!(axis == 0 ? horizontal : vertical)) {
                velocity_[axis] = 0.0f;
                continue;
            }
            // The spring only creeps towards the edge, so the last bit is closed in one step.
            if (offset[axis] != 0.0f && std::fabs(offset[axis]) < kSnapDistance) {
                position[axis] += offset[axis];
                velocity_[axis] = 0.0f;
            } else if (offset[axis] != 0.0f) {
                float speed = velocity_[axis];
                // Starts from the release speed, so a fling runs into the spring without a jolt.
                // The floor on elasticity keeps the smoothing time above zero.
                position[axis] = Mathf::SmoothDamp(position[axis], position[axis] + offset[axis], speed,
                                                   std::fmax(elasticity, 1e-3f), dt);
                if (std::fabs(speed) < kStopSpeed) speed = 0.0f;
                velocity_[axis] = speed;
            } else if (velocity_[axis] != 0.0f) {
                // The power of dt makes the slowdown independent of frame rate: at 0.135, a speed
                // of 1000 is 135 after one second. A step may overshoot the edge; the spring takes
                // over next frame.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                if (std::fabs(velocity_[axis]) < kStopSpeed) velocity_[axis] = 0.0f;
                position[axis] += velocity_[axis] * dt;
            }
        }
    }
    // Kept while not dragging too, so that a new drag's first speed sample covers one frame's
    // movement.
    previousPosition_ = position;
    c->anchoredPosition = position;
}

}  // namespace engine
