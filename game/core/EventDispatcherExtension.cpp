#include "game/core/EventDispatcherExtension.h"

#include "engine/core/Engine.h"

namespace ovorun {

void RegisterListener(engine::Component* /*listener*/, GameEvent id, const EventCallback& callback) {
    if (EventDispatcher* dispatcher = EventDispatcher::Instance()) dispatcher->RegisterListener(id, callback);
}

void RemoveListener(engine::Component* listener, GameEvent id, const EventCallback& callback) {
    // The engine's quitting flag: it covers the whole teardown whether or not a
    // GameManager (or the dispatcher) ever received the quit notification.
    if (!engine::Engine::HasCurrent() || engine::Engine::Current().isQuitting()) return;
    // A listener being destroyed still removes: that is what its OnDestroy is
    // for. A freed one cannot call at all (its pointer would dangle).
    if (!listener || !callback) return;
    if (!EventDispatcher::HasInstance()) return;
    if (EventDispatcher* dispatcher = EventDispatcher::Instance()) dispatcher->RemoveListener(id, callback);
}

void PostEvent(engine::Component* /*listener*/, GameEvent id) {
    PostEvent(nullptr, id, EventParam());
}

void PostEvent(engine::Component* /*listener*/, GameEvent id, const EventParam& param) {
    if (EventDispatcher* dispatcher = EventDispatcher::Instance()) dispatcher->PostEvent(id, param);
}

}  // namespace ovorun
