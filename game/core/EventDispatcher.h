#pragma once
// Carries game events from posters to listeners that do not know each other.
// Each event has an immutable list of callbacks that is replaced whenever a
// listener comes or goes, so a post walks the list as it stood when the post
// began, costs no allocation, and may itself post (the nested post finishes
// first). A callback whose engine object has been freed is skipped, and dropped
// once the post is over. Components reach it through EventDispatcherExtension.

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Delegate.h"
#include "game/core/EventParam.h"
#include "game/core/GameEvent.h"
#include "game/core/Singleton.h"

namespace ovorun {

using EventCallback = engine::Delegate<void(const EventParam&)>;

class EventDispatcher : public Singleton<EventDispatcher> {
public:
    static constexpr const char* TypeName() { return "EventDispatcher"; }

    // Appends: a callback registered twice is called twice per post.
    void RegisterListener(GameEvent id, const EventCallback& callback);
    // Drops the last registration equal to `callback`; nothing when there is none.
    void RemoveListener(GameEvent id, const EventCallback& callback);
    // Calls the listeners in registration order; with none, logs an error.
    void PostEvent(GameEvent id);
    void PostEvent(GameEvent id, const EventParam& param);

    // Registrations of `id`, including dead ones a post has not dropped yet.
    int ListenerCount(GameEvent id) const;

private:
    using CallbackList = std::vector<EventCallback>;

    void DropDeadListeners(size_t slot);

    std::array<std::shared_ptr<const CallbackList>, kGameEventCount> listeners_;
};

}  // namespace ovorun
