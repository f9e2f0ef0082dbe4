/*
 * Plays the part of an ad network: it draws load results, revenue and products from a seeded
 * random stream, shows ads through AdOverlay and reports to the mediation listener. A full-screen
 * ad lives in a slot per format and unit that goes from Empty to Loading to Ready, and back to
 * Empty when shown; `shown_` holds the one on screen. The banner has a single record of its own
 * and reloads in place while visible. OnInput drives it all each frame: due calls first, then
 * banner reports, the shown ad's clock and the banner refresh. Loads fail until Initialize has
 * completed.
 */
#include "engine/services/LocalAdNetwork.h"

// Every report goes through Report (or runs inside a call already due), so the
// listener hears it at the start of a frame: the adapter may call back into
// the network from any report without finding it half-way through a change.
// Loads, the banner's refreshes and the shown ad's clock all read the engine's
// unscaled clock; the draws happen in the order the calls are made, so the
// same calls at the same moments give the same ads.

#include <utility>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/services/Reachability.h"

namespace engine {
namespace {

constexpr uint64_t kSeedSalt = 0x6164'6e65'7477'6f72ull;  // "adnetwor": a stream apart from the game's
// A shown ad's clock adds up frame times; this much short of the end still counts as watched.
constexpr float kWatchedSlack = 1.0e-3f;

// The formats that can pay a reward, which are also the ones CloseShown lets the viewer leave
// early.
bool Rewards(AdFormat format) {
    return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
}

}  // namespace

LocalAdNetwork::LocalAdNetwork(Engine& engine, AdNetworkSettings settings, uint64_t seed)
    : engine_(engine), settings_(std::move(settings)), random_(seed ^ kSeedSalt) {
    lastTick_ = Now();
}

LocalAdNetwork::~LocalAdNetwork() {
    // The overlays belong to the scene and can outlive this object, so they must drop their
    // pointer to it here.
    if (AdOverlay* view = overlay_.get()) view->Detach();
    if (AdOverlay* view = bannerView_.get()) view->Detach();
}

double LocalAdNetwork::Now() const { return engine_.clock().unscaledTime; }

template <typename F>
void LocalAdNetwork::Report(F&& report) {
    // Due at once, yet run by the next RunDue: a report queued from inside a due call waits one
    // more frame. The listener is looked up when the call runs, so one cleared in between hears
    // nothing.
    calls_.At(Now(), [this, report = std::forward<F>(report)] {
        if (listener_) report(*listener_);
    });
}

// Without a Reachability service the network counts as online.
bool LocalAdNetwork::Offline() const {
    const Reachability* reach = engine_.Service<Reachability>();
    return reach && reach->internetReachability() == NetworkReachability::NotReachable;
}

void LocalAdNetwork::Initialize() {
    // Repeated calls are ignored, both while the delay runs and afterwards, so OnSdkInitialized is
    // reported once.
    if (initialized_ || initializing_) return;
    initializing_ = true;
    const double delay = random_.Range(settings_.initSecondsMin, settings_.initSecondsMax);
    calls_.At(Now() + delay, [this] {
        initializing_ = false;
        initialized_ = true;
        Log::Debug("[LocalAdNetwork] initialised (country {})", settings_.countryCode);
        if (listener_) listener_->OnSdkInitialized();
    });
}

// Returns no value for a fill, otherwise the reason for the failure. Being offline is tested first
// and uses up no random draw.
std::optional<AdErrorCode> LocalAdNetwork::DrawLoadOutcome(AdFormat format) {
    if (Offline()) return AdErrorCode::NoNetwork;
    const AdFormatSettings& f = settings_.of(format);
    // One number is drawn even at a fill rate of 1.0; the second test makes that rate a certain
    // fill whatever was drawn.
    if (random_.Value() < f.fillRate || f.fillRate >= 1.0f) return std::nullopt;
    float total = 0.0f;
    for (const auto& [code, weight] : f.failures) total += weight;
    // Covers an empty failure list too, so the list has an entry wherever it is read below.
    if (total <= 0.0f) return AdErrorCode::NoFill;
    // Picks a code in proportion to its weight. With weights 3 and 1 the total is 4: a pick of 3.5
    // is past the first, leaves 0.5, and lands in the second.
    float pick = random_.Range(0.0f, total);
    for (const auto& [code, weight] : f.failures) {
        if (pick < weight) return code;
        pick -= weight;
    }
    // Reached when the pick equals the total or rounding leaves a little over; the last code takes
    // it.
    return f.failures.back().first;
}

double LocalAdNetwork::DrawRevenue(AdFormat format) {
    // eCPM is the price of a thousand impressions, so an eCPM of 5 gives 0.005 for this one before
    // the jitter.
    return settings_.of(format).ecpm / 1000.0 * random_.Range(kRevenueJitterMin, kRevenueJitterMax);
}

// AdCreativeAt wraps its index, so a draw equal to the count would still name a product.
int LocalAdNetwork::DrawCreative() { return random_.Range(0, AdCreativeCount()); }

// ---- Full-screen formats ----

void LocalAdNetwork::Load(AdFormat format, std::string_view adUnitId) {
    if (format == AdFormat::Banner) {
        Log::Warning("[LocalAdNetwork] Load: the banner loads itself once created (CreateBanner); ignored.");
        return;
    }
    Slot& slot = slots_[{format, std::string(adUnitId)}];
    if (slot.state != SlotState::Empty) return;  // one ad per unit, loaded or on its way
    if (!initialized_) {
        // The slot stays Empty, so the unit can be loaded again later. The unit id is copied
        // because the caller's text may be gone when the report runs.
        Report([format, unit = std::string(adUnitId)](AdMediationListener& l) {
            l.OnAdLoadFailed(format, unit, AdErrorCode::DoNotLoad);
        });
        return;
    }
    // Set before the wait starts, so a second Load for the unit during it is dropped.
    slot.state = SlotState::Loading;
    const AdFormatSettings& f = settings_.of(format);
    const double latency = random_.Range(f.loadLatencyMin, f.loadLatencyMax);
    calls_.At(Now() + latency, [this, format, unit = std::string(adUnitId)] { FinishLoad(format, unit); });
}

// Runs from the delayed calls, so it may call the listener directly. The outcome is drawn now
// rather than at Load, so a connection lost during the wait fails the load.
void LocalAdNetwork::FinishLoad(AdFormat format, const std::string& adUnitId) {
    Slot& slot = slots_[{format, adUnitId}];
    if (slot.state != SlotState::Loading) return;
    if (const std::optional<AdErrorCode> failure = DrawLoadOutcome(format)) {
        // Emptied before the listener hears of it, so it can call Load again from inside the
        // callback.
        slot.state = SlotState::Empty;
        if (listener_) listener_->OnAdLoadFailed(format, adUnitId, *failure);
        return;
    }
    slot.state = SlotState::Ready;
    // The revenue is fixed here and paid by Show. The placement is left empty because it is only
    // known once the ad is shown.
    slot.info = {.adUnitId = adUnitId, .placement = {}, .networkName = std::string(kNetworkName),
                 .revenue = DrawRevenue(format)};
    slot.creative = DrawCreative();
    if (listener_) listener_->OnAdLoaded(format, slot.info);
}

bool LocalAdNetwork::IsReady(AdFormat format, std::string_view adUnitId) const {
    if (!initialized_) return false;
    // Looks the slot up without creating one, unlike Load.
    const auto it = slots_.find({format, std::string(adUnitId)});
    return it != slots_.end() && it->second.state == SlotState::Ready;
}

// Each refusal reaches the listener as a display failure on a later frame, never from inside this
// call. The banner format is the exception: it only logs a warning.
void LocalAdNetwork::Show(AdFormat format, std::string_view adUnitId, std::string_view placement) {
    AdInfo info{.adUnitId = std::string(adUnitId), .placement = std::string(placement),
                .networkName = std::string(kNetworkName), .revenue = 0.0};
    const auto fail = [&](AdErrorCode code) {
        Report([format, info, code](AdMediationListener& l) { l.OnAdDisplayFailed(format, info, code); });
    };
    if (format == AdFormat::Banner) {
        Log::Warning("[LocalAdNetwork] Show: the banner shows through ShowBanner; ignored.");
        return;
    }
    // Tested before the slot is touched, so the ad that was refused stays Ready for later.
    if (shown_) return fail(AdErrorCode::FullscreenAdAlreadyShowing);
    const auto it = slots_.find({format, info.adUnitId});
    if (!initialized_ || it == slots_.end() || it->second.state != SlotState::Ready)
        return fail(AdErrorCode::FullscreenAdNotReady);
    Slot& slot = it->second;
    // Emptied before the failure draw, so an ad that fails to display is used up as well and has
    // to be loaded again.
    slot.state = SlotState::Empty;  // an ad is shown once
    info.revenue = slot.info.revenue;
    // With a rate of zero no number is drawn, which leaves the random stream as it was.
    if (settings_.displayFailureRate > 0.0f && random_.Value() < settings_.displayFailureRate)
        return fail(AdErrorCode::Unspecified);

    shown_ = Shown{.format = format, .info = info, .watched = 0.0f, .duration = settings_.of(format).duration};
    paused_ = false;
    // The ad's clock starts here; time before the show must not count as watched.
    lastTick_ = Now();
    AdOverlay& view = AdOverlay::BuildFullscreen(format, AdCreativeAt(slot.creative), this);
    // Refreshed at zero so that the overlay has its opening texts before the first OnInput.
    view.Refresh(0.0f, shown_->duration);
    overlay_ = view;
    // One call for both, so the display is always reported ahead of its revenue.
    Report([format, info](AdMediationListener& l) {
        l.OnAdDisplayed(format, info);
        l.OnAdRevenuePaid(format, info);
    });
}

std::optional<AdFormat> LocalAdNetwork::Showing() const {
    if (!shown_) return std::nullopt;
    return shown_->format;
}

float LocalAdNetwork::Watched() const { return shown_ ? shown_->watched : 0.0f; }

// Returns false when nothing is showing or the ad may not be closed yet. A rewarded ad can be
// closed at any time but earns its reward only when watched to the end.
bool LocalAdNetwork::CloseShown() {
    if (!shown_) return false;
    // With a duration of 5, a clock that has added up to 4.9995 counts as watched, since 4.9995 +
    // 0.001 reaches 5.
    const bool watched = shown_->watched + kWatchedSlack >= shown_->duration;
    // An interstitial and a splash offer no way out before their wait is over.
    if (!watched && !Rewards(shown_->format)) return false;
    // Copied out because the reset below destroys the originals. With `shown_` cleared before the
    // reports run, the listener can show another ad from either of them.
    const AdFormat format = shown_->format;
    const AdInfo info = shown_->info;
    const bool rewarded = watched && Rewards(format);
    shown_.reset();
    paused_ = false;
    if (AdOverlay* view = overlay_.get()) view->Remove();
    overlay_.reset();
    Report([format, info, rewarded](AdMediationListener& l) {
        // The reward comes before the hidden report, so a listener that settles up on hidden
        // already knows whether it was earned.
        if (rewarded) l.OnRewardReceived(format, info);
        l.OnAdHidden(format, info);
    });
    return true;
}

// A click is only reported; it neither closes the ad nor stops its clock. Presses that arrive once
// the ad or banner is gone are ignored.
void LocalAdNetwork::OnOverlayClick(bool banner) {
    if (banner) {
        if (!bannerView_) return;
        Report([info = banner_.info](AdMediationListener& l) { l.OnAdClicked(AdFormat::Banner, info); });
        return;
    }
    if (!shown_) return;
    Report([format = shown_->format, info = shown_->info](AdMediationListener& l) { l.OnAdClicked(format, info); });
}

void LocalAdNetwork::OnInput() {
    const double now = Now();
    // Goes first, so a banner that finishes loading and goes up in this call has its payment
    // reported just below, in the same frame and after its loaded report.
    calls_.RunDue(now);
    // A flag rather than a queued call: a banner pays every half minute, also while the run is
    // played, and its report must not cost an allocation.
    if (bannerPaymentDue_) {
        bannerPaymentDue_ = false;
        // A banner hidden since its impression has no view left, and its payment is dropped.
        if (listener_ && bannerView_) listener_->OnAdRevenuePaid(AdFormat::Banner, banner_.info);
    }
    if (bannerFailureDue_) {
        const AdErrorCode code = *bannerFailureDue_;
        bannerFailureDue_.reset();
        if (listener_) listener_->OnAdLoadFailed(AdFormat::Banner, banner_.adUnitId, code);
    }
    if (shown_) {
        if (!paused_) shown_->watched += static_cast<float>(now - lastTick_);
        if (AdOverlay* view = overlay_.get()) view->Refresh(shown_->watched, shown_->duration);
    }
    // Moves on while paused or with no ad up, so those frames are not added to a later ad's
    // watched time.
    lastTick_ = now;
    if (bannerView_ && now >= banner_.nextRefresh) {
        // Counted from now, not from the missed moment: with a 30 s period, a refresh due at 60
        // but run at 75 sets the next at 105, so a long frame causes one refresh and not a series.
        banner_.nextRefresh = now + settings_.bannerRefreshSeconds;
        // A refresh is a new load in place: a fill swaps the ad and pays, a failure keeps the old one up.
        if (const std::optional<AdErrorCode> failure = DrawLoadOutcome(AdFormat::Banner)) {
            // Kept for the next OnInput, as the check for it has already passed in this one.
            bannerFailureDue_ = failure;
        } else {
            // Only the price changes; the unit, placement and network name stay as BannerLoaded
            // set them.
            banner_.info.revenue = DrawRevenue(AdFormat::Banner);
            banner_.creative = DrawCreative();
            if (AdOverlay* view = bannerView_.get()) view->ShowCreative(AdCreativeAt(banner_.creative));
            BannerImpression();
        }
    }
}

// ---- The banner ----

void LocalAdNetwork::CreateBanner(std::string_view adUnitId, std::string_view placement) {
    // Asking again for the same unit keeps the current banner, its load state and its first
    // placement.
    if (banner_.created && banner_.adUnitId == adUnitId) return;
    if (AdOverlay* view = bannerView_.get()) view->Remove();
    bannerView_.reset();
    // Also clears `wanted`, so a banner for a new unit stays hidden until ShowBanner is called for
    // it.
    banner_ = Banner{};
    banner_.adUnitId = adUnitId;
    banner_.placement = placement;
    banner_.created = true;
    LoadBanner();
}

void LocalAdNetwork::LoadBanner() {
    // The retry queued after a failure may find a load already running or finished; then there is
    // nothing to do.
    if (!banner_.created || banner_.loading || banner_.loaded) return;
    banner_.loading = true;
    const AdFormatSettings& f = settings_.of(AdFormat::Banner);
    calls_.At(Now() + random_.Range(f.loadLatencyMin, f.loadLatencyMax),
              [this, unit = banner_.adUnitId] {
                  // A result for a unit that has since been replaced is dropped, so it can't mark
                  // the new banner as loaded.
                  if (banner_.adUnitId == unit) BannerLoaded();
              });
}

void LocalAdNetwork::BannerLoaded() {
    // Cleared before anything else, or the retry below would be turned away by LoadBanner.
    banner_.loading = false;
    // Before initialisation the load fails without a draw and goes through the same retry, so a
    // banner created early recovers by itself.
    std::optional<AdErrorCode> failure =
        initialized_ ? DrawLoadOutcome(AdFormat::Banner) : std::optional(AdErrorCode::DoNotLoad);
    if (failure) {
        // The banner view keeps trying by itself, as the real one does.
        calls_.At(Now() + settings_.bannerRefreshSeconds, [this] { LoadBanner(); });
        if (listener_) listener_->OnAdLoadFailed(AdFormat::Banner, banner_.adUnitId, *failure);
        return;
    }
    banner_.loaded = true;
    banner_.info = {.adUnitId = banner_.adUnitId, .placement = banner_.placement,
                    .networkName = std::string(kNetworkName), .revenue = DrawRevenue(AdFormat::Banner)};
    banner_.creative = DrawCreative();
    if (listener_) listener_->OnAdLoaded(AdFormat::Banner, banner_.info);
    if (banner_.wanted) PutBannerUp();
}

void LocalAdNetwork::ShowBanner(std::string_view adUnitId) {
    if (!banner_.created || banner_.adUnitId != adUnitId) {
        Log::Warning("[LocalAdNetwork] ShowBanner: no banner was created for that unit; ignored.");
        return;
    }
    // Remembered even when the load isn't finished: BannerLoaded reads it and puts the banner up
    // then. With the banner already up, a repeated call changes nothing.
    banner_.wanted = true;
    if (banner_.loaded && !bannerView_) PutBannerUp();
}

// The loaded ad is kept, so the next ShowBanner puts it back without a new load. Refreshes stop
// meanwhile, because OnInput makes them only while there is a view.
void LocalAdNetwork::HideBanner(std::string_view adUnitId) {
    if (!banner_.created || banner_.adUnitId != adUnitId) return;
    banner_.wanted = false;
    if (AdOverlay* view = bannerView_.get()) view->Remove();
    bannerView_.reset();
}

bool LocalAdNetwork::BannerShowing() const { return static_cast<bool>(bannerView_); }

// Needs a loaded banner, since it uses the product drawn then. Each time the banner goes up it
// starts a full refresh period and counts as an impression.
void LocalAdNetwork::PutBannerUp() {
    bannerView_ = AdOverlay::BuildBanner(AdCreativeAt(banner_.creative), this);
    banner_.nextRefresh = Now() + settings_.bannerRefreshSeconds;
    BannerImpression();
}

// OnInput turns this into the payment report. Being a flag, it holds one payment at a time,
// however many impressions come before the next OnInput.
void LocalAdNetwork::BannerImpression() { bannerPaymentDue_ = true; }

}  // namespace engine
