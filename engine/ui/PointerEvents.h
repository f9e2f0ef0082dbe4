#pragma once
// What the UI module tells the element a finger acts on. A component that
// wants presses derives from PointerHandler as well as from Component; the
// press goes to the nearest handler at or above the front-most element that
// catches the pointer. A press that moves more than the drag threshold becomes
// a drag of the nearest handler that accepts drags (a scroll view, a slider),
// and then is no click.

#include "engine/math/Math.h"

namespace engine {

struct PointerEventData {
    int fingerId = 0;
    Vector2 position{0.0f};  // canvas units of the element's canvas, origin bottom-left
    Vector2 delta{0.0f};     // since the last event, canvas units
    Vector2 pressPosition{0.0f};
    Vector2 screenPosition{0.0f};  // pixels, origin bottom-left (as Input reports touches)
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    // Released over the element it went down on, without having dragged.
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual bool AcceptsDrag() const { return false; }
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    // False while it takes no press (a disabled button); the press is still caught.
    virtual bool IsInteractable() const { return true; }
};

}  // namespace engine
