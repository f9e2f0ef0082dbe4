#pragma once
// The ad mediation SDK as the game's adapter talks to it: one interface a
// phone build backs with the real SDK and this machine backs with the local
// ad network. Every format is keyed by its ad unit identifier; outcomes come
// back through one listener, on the frame thread, in the order they happen.

#include <string>
#include <string_view>

namespace engine {

enum class AdFormat { Interstitial = 0, Rewarded = 1, RewardedInterstitial = 2, AppOpen = 3, Banner = 4 };

// What the SDK tells about one ad when it loads, shows or pays.
struct AdInfo {
    std::string adUnitId;
    std::string placement;    // as passed to Show; "Banner" for the banner
    std::string networkName;  // the network that filled it
    double revenue = 0.0;     // of this impression, US dollars
};

// Load and display failure codes, with the mediation SDKs' usual meanings.
enum class AdErrorCode {
    Unspecified = -1,
    NoFill = 204,
    NetworkError = -1000,
    NetworkTimeout = -1001,
    NoNetwork = -1009,
    FullscreenAdAlreadyShowing = -23,
    FullscreenAdNotReady = -24,
    DoNotLoad = -7,
};

// The error code's name as the SDK prints it ("NoFill").
std::string_view AdErrorName(AdErrorCode code);

// Hears everything the SDK reports. Defaults do nothing, so a listener
// overrides only what it handles.
class AdMediationListener {
public:
    virtual ~AdMediationListener() = default;
    virtual void OnSdkInitialized() {}
    virtual void OnAdLoaded(AdFormat, const AdInfo&) {}
    virtual void OnAdLoadFailed(AdFormat, std::string_view /*adUnitId*/, AdErrorCode) {}
    virtual void OnAdDisplayed(AdFormat, const AdInfo&) {}
    virtual void OnAdDisplayFailed(AdFormat, const AdInfo&, AdErrorCode) {}
    virtual void OnAdClicked(AdFormat, const AdInfo&) {}
    virtual void OnAdHidden(AdFormat, const AdInfo&) {}
    virtual void OnAdRevenuePaid(AdFormat, const AdInfo&) {}
    virtual void OnRewardReceived(AdFormat, const AdInfo&) {}
};

class AdMediation {
public:
    virtual ~AdMediation() = default;

    // One listener at a time (the game's adapter); null stops the reports.
    virtual void SetListener(AdMediationListener* listener) = 0;

    virtual void SetSdkKey(std::string_view key) = 0;
    virtual void SetUserId(std::string_view userId) = 0;
    // Starts initialisation; OnSdkInitialized follows when it is done.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual std::string CountryCode() const = 0;

    // Full-screen formats (interstitial, rewarded, rewarded interstitial, app-open).
    virtual void Load(AdFormat format, std::string_view adUnitId) = 0;
    virtual bool IsReady(AdFormat format, std::string_view adUnitId) const = 0;
    virtual void Show(AdFormat format, std::string_view adUnitId, std::string_view placement) = 0;

    // The banner, at the bottom centre.
    virtual void CreateBanner(std::string_view adUnitId, std::string_view placement) = 0;
    virtual void ShowBanner(std::string_view adUnitId) = 0;
    virtual void HideBanner(std::string_view adUnitId) = 0;
    virtual bool BannerShowing() const = 0;
};

}  // namespace engine
