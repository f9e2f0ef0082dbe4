/*
 * Hands out one messaging token per run and passes tokens and messages to the registered
 * listeners. Enabling registration queues Register in calls_, and OnInput runs it when its time
 * has come. Listeners may join before or after that and still get the token.
 */
#include "engine/services/LocalMessaging.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/core/Engine.h"

namespace engine {

LocalMessaging::LocalMessaging(Engine& engine, uint64_t seed) : engine_(engine), random_(seed ^ 0x6d65'7373'6167ull) {}

void LocalMessaging::OnInput() { calls_.RunDue(engine_.clock().unscaledTime); }

void LocalMessaging::SetTokenRegistrationOnInitEnabled(bool enabled) {
    // A pending registration or an existing token makes this a no-op, so the token never changes
    // once drawn. Passing false cancels nothing.
    if (!enabled || registering_ || !token_.empty()) return;
    registering_ = true;
    calls_.At(engine_.clock().unscaledTime + random_.Range(kMinDelay, kMaxDelay), [this] { Register(); });
}

void LocalMessaging::Register() {
    registering_ = false;
    token_ = fmt::format("local:{:08x}{:08x}{:08x}{:08x}", random_.NextUInt(), random_.NextUInt(),
                         random_.NextUInt(), random_.NextUInt());
    // A copy: a listener may add or remove listeners while it hears.
    const std::vector<MessagingListener*> listeners = listeners_;
    // Looked up again before each call, so a listener removed by an earlier one isn't called
    // through a stale pointer.
    for (MessagingListener* l : listeners)
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) l->OnTokenReceived(token_);
}

void LocalMessaging::AddListener(MessagingListener* listener) {
    if (!listener || std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) return;
    listeners_.push_back(listener);
    // A latecomer hears the token at once, inside this call.
    if (!token_.empty()) listener->OnTokenReceived(token_);
}

void LocalMessaging::RemoveListener(MessagingListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void LocalMessaging::Deliver(std::string_view from, std::string_view body) {
    const std::vector<MessagingListener*> listeners = listeners_;
    for (MessagingListener* l : listeners)
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) l->OnMessageReceived(from, body);
}

}  // namespace engine
