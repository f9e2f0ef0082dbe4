#pragma once
// The one way the end-of-run screens ask for a rewarded video. Every such
// action follows the same order: no network shows the no-internet notice and
// changes nothing; a request already in flight ignores the press; with ads
// switched off the reward is the player's at once; otherwise a 3-second guard
// is set (a failed or abandoned video unblocks the buttons by itself), the
// screen's analytics event is logged and the video is asked for.
//
// Check() answers which of these applies (showing the notice itself), so the
// caller can lock its buttons or grant before Request() asks for the video.
// The guard is the screen's `adsShowing`; the reward callback clears it with
// Done(). Owned by the component whose buttons it guards: the guard's timer
// ends with that component.

#include <functional>
#include <string_view>

#include "engine/time/Timer.h"
#include "game/ads/IAdsManager.h"

namespace engine {
class Component;
}

namespace ovorun {

class RewardedRequest {
public:
    static constexpr float kGuardSeconds = 3.0f;

    enum class Check { NoInternet, InFlight, AdsOff, Ready };

    // Shows the no-internet notice when that is the answer.
    Check Ask() const;
    // Sets the guard, logs `analyticsEvent`, asks for the video. `onGuardExpired`
    // runs if the guard runs out before Done() (the video failed or was left).
    void Request(engine::Component& owner, RewardCallback onRewarded, std::string_view placement,
                 std::string_view analyticsEvent, std::function<void()> onGuardExpired = {});
    // The whole order for an action whose reward is the same without a video:
    // nothing on no network or a request in flight, the reward at once with ads
    // off (or when `freeNow`), else the video. False when nothing was granted or asked.
    bool Offer(engine::Component& owner, RewardCallback onRewarded, std::string_view placement,
               std::string_view analyticsEvent, bool freeNow = false);
    // The reward arrived: the guard is down.
    void Done();
    void Reset() { Done(); }

    bool inFlight() const { return inFlight_; }

private:
    bool inFlight_ = false;
    engine::TimerHandle guard_;
};

// Logs a parameterless analytics event of the screens ("WatchAdsToEvolve").
void LogScreenEvent(std::string_view name);

}  // namespace ovorun
