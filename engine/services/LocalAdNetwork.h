#pragma once
// The ad mediation SDK on this machine: a local network that behaves like a
// live one. Initialising takes a moment; a load takes a latency drawn from the
// settings (ad_network.json, AdNetworkSettings.h) and then fills, at the
// format's fill rate, with an ad of a made-up product priced from the format's
// eCPM, or fails with one of the format's weighted failure codes. One ad per
// (format, unit) is loaded or loading at a time. A shown full-screen ad is real
// interface on top of everything (AdOverlay.h), taking every press until the
// viewer closes it: an interstitial once its countdown has run, a rewarded
// video at any time (it rewards only when watched to the end), an app-open
// splash once its wait is over. The banner is a strip at the bottom that pays
// an impression when shown and again every banner_refresh_seconds.
// Every report reaches the listener at the start of a frame (OnInput), never
// inside the call that caused it, the way a real SDK's callbacks reach the
// main thread. Timers run on the engine's unscaled clock (simulated headless);
// while the app is paused a shown ad's clock stands still. Draws come from a
// generator of its own seeded by the run's seed, so a seed replays exactly and
// the game's own randomness is untouched.
// An EngineModule: provide it as the AdMediation service after AddModule.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/EngineModule.h"
#include "engine/core/Random.h"
#include "engine/object/Ref.h"
#include "engine/services/AdMediation.h"
#include "engine/services/AdNetworkSettings.h"
#include "engine/services/AdOverlay.h"
#include "engine/services/DelayedCalls.h"

namespace engine {

class Engine;

class LocalAdNetwork final : public EngineModule, public AdMediation, public AdOverlayListener {
public:
    static constexpr std::string_view kNetworkName = "LocalNet";
    // An impression pays eCPM / 1000 times a factor drawn from this range.
    static constexpr float kRevenueJitterMin = 0.7f;
    static constexpr float kRevenueJitterMax = 1.3f;

    LocalAdNetwork(Engine& engine, AdNetworkSettings settings, uint64_t seed);
    ~LocalAdNetwork() override;

    const AdNetworkSettings& settings() const { return settings_; }

    // ---- AdMediation ----
    void SetListener(AdMediationListener* listener) override { listener_ = listener; }
    void SetSdkKey(std::string_view key) override { sdkKey_ = key; }
    void SetUserId(std::string_view userId) override { userId_ = userId; }
    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    std::string CountryCode() const override { return settings_.countryCode; }
    void Load(AdFormat format, std::string_view adUnitId) override;
    bool IsReady(AdFormat format, std::string_view adUnitId) const override;
    void Show(AdFormat format, std::string_view adUnitId, std::string_view placement) override;
    void CreateBanner(std::string_view adUnitId, std::string_view placement) override;
    void ShowBanner(std::string_view adUnitId) override;
    void HideBanner(std::string_view adUnitId) override;
    bool BannerShowing() const override;

    // ---- What the viewer sees and does ----
    // The full-screen ad on screen, if any.
    std::optional<AdFormat> Showing() const;
    // Seconds of it watched so far (its clock stops while the app is paused).
    float Watched() const;
    // The viewer closes the shown ad, as its close (or continue) button does. An
    // interstitial or an app-open splash can't be closed before its wait is
    // over; a rewarded ad closed early pays nothing. False when nothing closed.
    bool CloseShown();
    // The overlay on screen (null when none), for tests and tools.
    AdOverlay* overlay() const { return overlay_.get(); }
    AdOverlay* bannerOverlay() const { return bannerView_.get(); }

    void OnInput() override;

    // ---- AdOverlayListener ----
    void OnOverlayClose() override { CloseShown(); }
    void OnOverlayClick(bool banner) override;
    void OnOverlayPause(bool paused) override { paused_ = paused; }

private:
    enum class SlotState { Empty, Loading, Ready };
    struct Slot {
        SlotState state = SlotState::Empty;
        AdInfo info;
        int creative = 0;
    };
    struct Shown {
        AdFormat format;
        AdInfo info;
        float watched = 0.0f;
        float duration = 0.0f;
    };
    using SlotKey = std::pair<AdFormat, std::string>;

    double Now() const;
    // Runs `report` on the listener at the start of the next frame.
    template <typename F>
    void Report(F&& report);
    void FinishLoad(AdFormat format, const std::string& adUnitId);
    // Draws whether a load fills and, when not, its failure code.
    std::optional<AdErrorCode> DrawLoadOutcome(AdFormat format);
    double DrawRevenue(AdFormat format);
    int DrawCreative();
    bool Offline() const;
    void LoadBanner();
    void BannerLoaded();
    void PutBannerUp();
    void BannerImpression();

    Engine& engine_;
    AdNetworkSettings settings_;
    Random random_;
    DelayedCalls calls_;
    AdMediationListener* listener_ = nullptr;
    std::string sdkKey_;  // kept for a real SDK's sake; never logged
    std::string userId_;
    bool initializing_ = false;
    bool initialized_ = false;
    std::map<SlotKey, Slot> slots_;
    std::optional<Shown> shown_;
    Ref<AdOverlay> overlay_;
    bool paused_ = false;
    double lastTick_ = 0.0;

    struct Banner {
        std::string adUnitId;
        std::string placement;
        bool created = false;
        bool loading = false;
        bool loaded = false;
        bool wanted = false;  // ShowBanner was asked and HideBanner not since
        AdInfo info;
        int creative = 0;
        double nextRefresh = 0.0;
    };
    Banner banner_;
    // Reported at the start of the next frame.
    bool bannerPaymentDue_ = false;
    std::optional<AdErrorCode> bannerFailureDue_;
    Ref<AdOverlay> bannerView_;
};

}  // namespace engine
