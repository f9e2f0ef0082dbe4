#pragma once
// What a local ad looks like on screen: interface built with the engine's UI
// elements in the scene that survives loads, on a canvas above every canvas of
// the game. A full-screen ad covers the screen with a backdrop that catches
// every press, so nothing under it can be pressed while it is up (the game
// underneath goes on; the ad only covers it):
//   - interstitial: an "Ad" badge, a big card of a made-up product with its
//     install button, a "Close in 3" countdown, then the close button;
//   - rewarded (and rewarded interstitial): the same card as a video with a
//     progress bar and "Reward in 12 s", a close button always there (closing
//     early pays nothing), "Reward granted" once it has run;
//   - app-open: a splash of the made-up app, "Continue to app" after its wait.
// The banner is a strip along the bottom of the screen that opens its product
// when pressed. Headless the same objects exist (no geometry is built), so the
// autoplayer presses the same buttons a player would, by their names below.

#include <cstdint>
#include <string_view>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Color.h"
#include "engine/services/AdMediation.h"

namespace engine {

class Button;
class GameObject;
class Image;
class Text;

// A made-up product an ad advertises.
struct AdCreative {
    std::string_view title;
    std::string_view tagline;
    std::string_view action;  // the install button's label
    std::string_view rating;  // "4.8"
    uint32_t icon;            // an icon-font codepoint
    Color face;
    Color shade;
};

// The products ads are drawn from; `index` wraps.
const AdCreative& AdCreativeAt(int index);
int AdCreativeCount();

// Hears what the viewer does with an overlay.
class AdOverlayListener {
public:
    virtual ~AdOverlayListener() = default;
    virtual void OnOverlayClose() = 0;  // the close or continue button
    virtual void OnOverlayClick(bool banner) = 0;
    virtual void OnOverlayPause(bool paused) = 0;  // the app went to the background or came back
};

class AdOverlay final : public Component {
public:
    // Above every canvas of the game; the banner under the full-screen ads.
    static constexpr int kFullscreenSortingOrder = 32000;
    static constexpr int kBannerSortingOrder = 31000;
    // The banner's height in canvas units: 100 of a 1280-pixel-high screen.
    static constexpr float kBannerHeight = 150.0f;

    // Object names the autoplayer and tests look for.
    static constexpr std::string_view kBackdrop = "adBackdrop";        // a full-screen ad is up
    static constexpr std::string_view kCloseButton = "adCloseBtn";     // interstitial, rewarded
    static constexpr std::string_view kContinueButton = "adContinueBtn";  // app-open
    static constexpr std::string_view kActionButton = "adInstallBtn";  // the product's install button
    static constexpr std::string_view kCountdown = "adCountdown";      // "Close in 3"
    static constexpr std::string_view kRewardTimer = "adRewardTimer";  // a rewarded video still running
    static constexpr std::string_view kRewardGranted = "adRewardGranted";
    static constexpr std::string_view kBanner = "adBanner";

    // Builds a full-screen ad of `format` (not Banner) or the banner strip, in
    // the scene that survives loads; `listener` hears the viewer (it must
    // outlive the overlay or Detach it first).
    static AdOverlay& BuildFullscreen(AdFormat format, const AdCreative& creative, AdOverlayListener* listener);
    static AdOverlay& BuildBanner(const AdCreative& creative, AdOverlayListener* listener);

    // Shows `watched` of `duration` seconds: the countdown, the progress, and
    // the close button once the wait is over. Changes texts only when what they
    // say changes.
    void Refresh(float watched, float duration);
    // The banner: shows another product in place (a refresh), allocating nothing.
    void ShowCreative(const AdCreative& creative);
    // Takes the overlay off screen (destroyed at the end of the frame).
    void Remove();
    void Detach() { listener_ = nullptr; }
    AdFormat format() const { return format_; }

    void OnApplicationPause(bool paused) override;

private:
    void OnClose();
    void OnAction();
    void BuildInterstitialParts(GameObject& safe);
    void BuildRewardedParts(GameObject& safe);
    void BuildAppOpenParts(GameObject& safe, const AdCreative& creative);

    AdFormat format_ = AdFormat::Interstitial;
    AdOverlayListener* listener_ = nullptr;
    Ref<GameObject> closeButton_;
    Ref<GameObject> countdownPill_;
    Ref<Text> countdownText_;
    Ref<Image> progress_;
    Ref<GameObject> rewardTimer_;
    Ref<Text> rewardTimerText_;
    Ref<GameObject> rewardGranted_;
    // The banner's parts a refresh changes.
    Ref<Image> bannerFace_;
    Ref<Image> bannerIcon_;
    Ref<Text> bannerTitle_;
    Ref<Text> bannerTagline_;
    Ref<Text> bannerAction_;
    int shownSeconds_ = -1;
    bool finished_ = false;
};

}  // namespace engine
