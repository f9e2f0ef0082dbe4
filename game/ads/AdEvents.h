#pragma once
// What the ad side does, for observers (the trace, tests): requests and the
// answers they got, loads with their outcome and the back-off before the next
// try, impressions, rewards, closes and revenue. Nobody provides it; the ad
// manager and the mediation adapter raise it through Engine::Notify, so only
// the observers beside it hear. Defaults do nothing.

#include <string_view>

#include "engine/services/AdMediation.h"
#include "game/ads/RewardAdStatus.h"

namespace ovorun {

class AdEvents {
public:
    virtual ~AdEvents() = default;
    // A full-screen request by kind number (ShowInterstitial), and whether something was shown.
    virtual void AdRequested(std::string_view /*placement*/, int /*kind*/, bool /*shown*/) {}
    // What a rewarded request answered.
    virtual void RewardRequested(std::string_view /*placement*/, RewardAdStatus /*status*/) {}
    virtual void BannerRequested(bool /*shown*/) {}
    virtual void AdLoadRequested(engine::AdFormat) {}
    virtual void AdLoaded(engine::AdFormat, std::string_view /*networkName*/) {}
    // `retryInSeconds` is the back-off before the next load; 0 or less when none follows.
    virtual void AdLoadFailed(engine::AdFormat, engine::AdErrorCode, float /*retryInSeconds*/) {}
    virtual void AdDisplayed(engine::AdFormat, std::string_view /*placement*/) {}
    virtual void AdDisplayFailed(engine::AdFormat, std::string_view /*placement*/, engine::AdErrorCode) {}
    virtual void AdHidden(engine::AdFormat, std::string_view /*placement*/) {}
    // A reward was earned; `paid` when a waiting request's handler received it.
    virtual void AdRewarded(engine::AdFormat, std::string_view /*placement*/, bool /*paid*/) {}
    virtual void AdRevenuePaid(engine::AdFormat, const engine::AdInfo&) {}
};

// The name the logs and the trace give a format ("interstitial").
std::string_view AdFormatName(engine::AdFormat format);

}  // namespace ovorun
