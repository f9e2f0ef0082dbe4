// Pointer routing, in the input step right after the Input module's.
//
// A finger that goes down on an element catching the pointer is claimed at
// once, so the game's queries of this very frame no longer see it. Presses are
// tested against the hit targets of the last build (what the player saw), and
// every handler is kept as an id and found again at each event, so a panel
// that closes or an element destroyed mid-press simply stops receiving.
// A press that moves past the drag threshold becomes a drag of the nearest
// handler that accepts drags and then is no click; without one it stays a
// press and clicks if released over the same handler.

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/internal/UIModuleImpl.h"

namespace engine {
namespace {

// The nearest enabled handler at or above `object` (one that accepts drags, when asked).
Component* FindHandler(GameObject& object, bool drag) {
    for (Transform* t = &object.transform(); t; t = t->parent())
        for (const auto& owned : t->gameObject().components()) {
            Component* c = owned.get();
            if (!c->isActiveAndEnabled()) continue;
            if (const auto* h = dynamic_cast<const PointerHandler*>(c); h && (!drag || h->AcceptsDrag()))
                return c;
        }
    return nullptr;
}

PointerHandler* HandlerOf(ObjectId id) {
    return dynamic_cast<PointerHandler*>(Object::Resolve(id));
}

PointerEventData EventFor(const UIModule::Impl::Pointer& p, Vector2 screen) {
    PointerEventData e;
    e.fingerId = p.fingerId;
    e.screenPosition = screen;
    e.position = screen / p.scale;
    e.delta = (screen - p.lastScreen) / p.scale;
    e.pressPosition = p.pressScreen / p.scale;
    return e;
}

}  // namespace

const UIModule::Impl::HitTarget* UIModule::Impl::HitTest(Vector2 p) const {
    const Vector2 topLeft{p.x, screen.y - p.y};
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
        const HitTarget& h = *it;
        const auto* object = static_cast<GameObject*>(Object::Resolve(h.object));
        if (!object || !object->activeInHierarchy() || object->IsDestroying()) continue;
        if (h.clip.enabled &&
            (topLeft.x < static_cast<float>(h.clip.x) || topLeft.y < static_cast<float>(h.clip.y) ||
             topLeft.x > static_cast<float>(h.clip.x + h.clip.width) ||
             topLeft.y > static_cast<float>(h.clip.y + h.clip.height)))
            continue;
        if (h.rect.Contains(h.canvasToLocal.Apply(p / h.scale))) return &h;
    }
    return nullptr;
}

void UIModule::Impl::PressScene(Vector2 screenPosition) {
    if (!engine.GetModule<PhysicsWorld>()) return;
    const Camera* camera = Camera::main();
    if (!camera) return;
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay(Vector3(screenPosition, 0.0f)), hit) || !hit.collider)
        return;
    // Ids first: a component's press may destroy or add components.
    pressedIds.clear();
    for (const auto& owned : hit.collider->gameObject().components()) pressedIds.push_back(owned->id());
    for (ObjectId id : pressedIds)
        if (auto* c = dynamic_cast<Component*>(Object::Resolve(id)); c && c->isActiveAndEnabled())
            c->OnPointerDown();
}

void UIModule::Impl::Release(Pointer& p, bool overSameElement, bool canceled) {
    const PointerEventData e = EventFor(p, p.lastScreen);
    if (p.dragging) {
        if (PointerHandler* h = HandlerOf(p.drag)) h->OnEndDrag(e);
        return;
    }
    PointerHandler* press = HandlerOf(p.press);
    if (p.downSent && press) press->OnPointerUp(e);
    if (!canceled && overSameElement && press && press->IsInteractable()) press->OnPointerClick(e);
}

void UIModule::Impl::RoutePointers() {
    Input* input = engine.GetModule<Input>();
    if (!input) return;
    for (Pointer& p : pointers) p.seen = false;

    for (int i = 0; i < input->rawTouchCount(); ++i) {
        const Touch touch = input->rawTouch(i);
        auto state = std::find_if(pointers.begin(), pointers.end(),
                                  [&](const Pointer& p) { return p.fingerId == touch.fingerId; });
        if (touch.phase == TouchPhase::Began) {
            if (state != pointers.end()) {  // its end was never seen: close the old press quietly
                Release(*state, false, true);
                pointers.erase(state);
            }
            const HitTarget* target = HitTest(touch.position);
            if (!target) {
                PressScene(touch.position);
                continue;
            }
            input->ClaimPointer(touch.fingerId);
            Pointer& p = pointers.emplace_back();
            p.fingerId = touch.fingerId;
            p.hit = target->object;
            p.scale = target->scale;
            p.pressScreen = p.lastScreen = touch.position;
            p.seen = true;
            if (auto* object = static_cast<GameObject*>(Object::Resolve(target->object)))
                if (Component* handler = FindHandler(*object, false)) {
                    p.press = handler->id();
                    auto* h = dynamic_cast<PointerHandler*>(handler);
                    if (h->IsInteractable()) {
                        p.downSent = true;
                        h->OnPointerDown(EventFor(p, touch.position));
                    }
                }
            continue;
        }
        if (state == pointers.end()) continue;  // the game's finger
        Pointer& p = *state;
        p.seen = true;

        if (!p.dragging && glm::distance(touch.position, p.pressScreen) > kDragThresholdPixels) {
            auto* object = static_cast<GameObject*>(Object::Resolve(p.hit));
            Component* dragger = object ? FindHandler(*object, true) : nullptr;
            auto* d = dynamic_cast<PointerHandler*>(dragger);
            if (d && d->IsInteractable()) {
                // From here on the press is a drag: it ends the press and never clicks.
                if (PointerHandler* press = HandlerOf(p.press); press && p.downSent)
                    press->OnPointerUp(EventFor(p, p.lastScreen));
                p.downSent = false;
                p.dragging = true;
                p.drag = dragger->id();
                PointerEventData begin = EventFor(p, p.pressScreen);
                begin.delta = Vector2(0.0f);
                d->OnBeginDrag(begin);
            }
        }
        if (p.dragging && touch.position != p.lastScreen)
            if (PointerHandler* d = HandlerOf(p.drag)) d->OnDrag(EventFor(p, touch.position));
        p.lastScreen = touch.position;

        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            const bool canceled = touch.phase == TouchPhase::Canceled;
            bool same = false;
            if (!canceled && !p.dragging) {
                const HitTarget* now = HitTest(touch.position);
                auto* object = now ? static_cast<GameObject*>(Object::Resolve(now->object)) : nullptr;
                Component* handler = object ? FindHandler(*object, false) : nullptr;
                same = handler && handler->id() == p.press;
            }
            Release(p, same, canceled);
            p.done = true;
        }
    }
    // A finger the input module stopped reporting without an end: canceled.
    for (Pointer& p : pointers)
        if (!p.seen && !p.done) Release(p, false, true);
    std::erase_if(pointers, [](const Pointer& p) { return !p.seen || p.done; });
}

}  // namespace engine
