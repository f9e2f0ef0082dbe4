#include "game/core/EventDispatcher.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <iterator>

#include "engine/log/Log.h"
#include "engine/object/Ref.h"

namespace ovorun {
namespace {

constexpr size_t kNoSlot = static_cast<size_t>(kGameEventCount);

size_t SlotOf(GameEvent id) {
    const auto index = static_cast<uint32_t>(id);  // negative values wrap out of range
    return index < static_cast<uint32_t>(kGameEventCount) ? index : kNoSlot;
}

}  // namespace

void EventDispatcher::RegisterListener(GameEvent id, const EventCallback& callback) {
    const size_t slot = SlotOf(id);
    assert(slot != kNoSlot && "not a GameEvent");
    // An empty callback could only crash the post that reaches it.
    if (slot == kNoSlot || !callback) return;

    auto next = std::make_shared<CallbackList>();
    if (const auto& current = listeners_[slot]) {
        next->reserve(current->size() + 1);
        next->assign(current->begin(), current->end());
    }
    next->push_back(callback);
    listeners_[slot] = std::move(next);
}

void EventDispatcher::RemoveListener(GameEvent id, const EventCallback& callback) {
    const size_t slot = SlotOf(id);
    if (slot == kNoSlot || !listeners_[slot]) return;
    const CallbackList& current = *listeners_[slot];
    const auto last = std::find(current.rbegin(), current.rend(), callback);
    if (last == current.rend()) return;

    const auto at = std::prev(last.base());
    auto next = std::make_shared<CallbackList>();
    next->reserve(current.size() - 1);
    next->insert(next->end(), current.begin(), at);
    next->insert(next->end(), std::next(at), current.end());
    listeners_[slot] = std::move(next);  // the entry stays, possibly empty
}

void EventDispatcher::PostEvent(GameEvent id) {
    PostEvent(id, EventParam());
}

void EventDispatcher::PostEvent(GameEvent id, const EventParam& param) {
    const size_t slot = SlotOf(id);
    // Our own reference: registrations and removals during the post replace the
    // entry, never this list.
    const std::shared_ptr<const CallbackList> list = slot == kNoSlot ? nullptr : listeners_[slot];
    if (!list || list->empty()) {
        engine::Log::Error("Can't find callback function of{}", ToString(id));
        return;
    }

    // Every listener sees the value as posted, even if one changes the caller's.
    const EventParam payload = param;
    // A listener may tear the engine down (quit), which frees this component.
    const engine::Ref<EventDispatcher> self(this);
    bool sawDead = false;
    for (const EventCallback& callback : *list) {
        if (!callback.TargetAlive()) {
            sawDead = true;
            continue;
        }
        callback(payload);
    }
    if (sawDead && self) DropDeadListeners(slot);
}

int EventDispatcher::ListenerCount(GameEvent id) const {
    const size_t slot = SlotOf(id);
    if (slot == kNoSlot || !listeners_[slot]) return 0;
    return static_cast<int>(listeners_[slot]->size());
}

void EventDispatcher::DropDeadListeners(size_t slot) {
    // From the entry as it is now, which nested posts or listeners may have replaced.
    const std::shared_ptr<const CallbackList> current = listeners_[slot];
    if (!current) return;
    const auto dead = [](const EventCallback& c) { return !c.TargetAlive(); };
    if (std::none_of(current->begin(), current->end(), dead)) return;

    auto next = std::make_shared<CallbackList>();
    next->reserve(current->size());
    std::remove_copy_if(current->begin(), current->end(), std::back_inserter(*next), dead);
    listeners_[slot] = std::move(next);
}

}  // namespace ovorun
