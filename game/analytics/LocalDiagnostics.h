#pragma once
// What the local analytics log (analytics.jsonl) records beside the analytics
// events so that `ovorun --report` can tell levels started and how the ads
// fared: a "level" line when a level begins, and an "ad" line for each ad
// request with its answer, load, fill, load failure, display, hide and reward.
// These are local diagnostics: nothing of them goes to the analytics service.
// It listens beside the ad stack (AdEvents) and to the game flow, writes only
// when the engine has an event log, and flushes it when the app goes to the
// background. A persistent component; the app creates it with the log.

#include <string_view>

#include "engine/object/Component.h"
#include "game/ads/AdEvents.h"
#include "game/core/EventParam.h"

namespace ovorun {

class LocalDiagnostics final : public engine::Component, public AdEvents {
public:
    static constexpr std::string_view kLevelKind = "level";
    static constexpr std::string_view kAdKind = "ad";

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void AdRequested(std::string_view placement, int kind, bool shown) override;
    void RewardRequested(std::string_view placement, RewardAdStatus status) override;
    void BannerRequested(bool shown) override;
    void AdLoadRequested(engine::AdFormat format) override;
    void AdLoaded(engine::AdFormat format, std::string_view networkName) override;
    void AdLoadFailed(engine::AdFormat format, engine::AdErrorCode code, float retryInSeconds) override;
    void AdDisplayed(engine::AdFormat format, std::string_view placement) override;
    void AdDisplayFailed(engine::AdFormat format, std::string_view placement,
                         engine::AdErrorCode code) override;
    void AdHidden(engine::AdFormat format, std::string_view placement) override;
    void AdRewarded(engine::AdFormat format, std::string_view placement, bool paid) override;

private:
    void OnStateChanged(const EventParam& param);
    bool listening_ = false;
};

}  // namespace ovorun
