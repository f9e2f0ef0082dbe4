/*
 * Guards a button's rewarded video against repeated presses. Offer asks Ask() for the state, then
 * either pays at once or calls Request, which raises inFlight_ and starts a timer. The flag comes
 * down through Done() or when the timer runs out, whichever is first.
 */
#include "game/screens/RewardedRequest.h"

#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "game/core/CoreServices.h"
#include "game/core/GameManager.h"
#include "game/meta/PopupNoInternet.h"

namespace ovorun {

RewardedRequest::Check RewardedRequest::Ask() const {
    // Tested first, so a press without a network shows the notice even while a request is in
    // flight.
    if (!GameManager::NetworkAvailable()) {
        PopupNoInternet::Show();
        return Check::NoInternet;
    }
    if (inFlight_) return Check::InFlight;
    if (!GameManager::EnableAds()) return Check::AdsOff;
    return Check::Ready;
}

void RewardedRequest::Request(engine::Component& owner, RewardCallback onRewarded, std::string_view placement,
                              std::string_view analyticsEvent, std::function<void()> onGuardExpired) {
    // Raised before the ad call because a reward paid inside it may already call Done(); raising
    // it later would block the button until the guard ran out.
    inFlight_ = true;
    engine::Timer::Cancel(guard_);
    guard_ = engine::Timer::Register(
        kGuardSeconds,
        [this, expired = std::move(onGuardExpired)] {
            guard_ = {};
            if (!inFlight_) return;
            // Lowered before the callback, so expired() can start a new request.
            inFlight_ = false;
            if (expired) expired();
        },
        false, &owner);
    LogScreenEvent(analyticsEvent);
    // Last: without an ad stack the reward is paid inside this call.
    if (IAdsManager* ads = AdsManager())
        ads->ShowAdsReward(onRewarded, placement, true);
    else if (onRewarded && onRewarded.TargetAlive())
        onRewarded(0);
}

bool RewardedRequest::Offer(engine::Component& owner, RewardCallback onRewarded, std::string_view placement,
                            std::string_view analyticsEvent, bool freeNow) {
    switch (Ask()) {
        case Check::NoInternet:
        case Check::InFlight:
            return false;
        case Check::AdsOff:
            onRewarded(0);
            return true;
        case Check::Ready:
            break;
    }
    // Reached only on Ready, so a free reward still needs a network.
    if (freeNow) {
        onRewarded(0);
        return true;
    }
    Request(owner, onRewarded, placement, analyticsEvent);
    return true;
}

void RewardedRequest::Done() {
    inFlight_ = false;
    engine::Timer::Cancel(guard_);
    guard_ = {};
}

void LogScreenEvent(std::string_view name) {
    if (!engine::Engine::HasCurrent()) return;
    engine::Engine& engine = engine::Engine::Current();
    if (!engine.HasAudience<AnalyticsLog>()) return;
    engine.Notify<AnalyticsLog>([name](AnalyticsLog& analytics) { analytics.LogEvent(name, "", ""); });
}

}  // namespace ovorun
