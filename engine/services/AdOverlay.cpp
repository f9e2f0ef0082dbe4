/*
 * Builds the screen elements of one ad and keeps them in step with its clock. BuildFullscreen and
 * BuildBanner each create a root with a canvas and an AdOverlay, fill it through the small helpers
 * below, and keep handles to the parts that change later. From then on the caller drives it:
 * Refresh swaps the countdown of a full-screen ad for its button or reward line, and ShowCreative
 * puts another product on the banner. Presses go from a button to OnClose or OnAction and on to
 * the listener; a press only reports, and Remove is what takes the overlay down.
 */
#include "engine/services/AdOverlay.h"

// Built to read at a glance on a phone: a dark backdrop so the card stands out
// whatever the game shows, one big card in the product's colours, white
// display-face text with a dark outline, the controls at the top right where
// ad players put them, and the reward's progress along the bottom.

#include <array>
#include <cmath>
#include <fmt/format.h>
#include <string>

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr float kRound = 10000.0f;  // the renderer clamps it to a pill or a disc
constexpr Color kInk = Color::FromBytes(24, 20, 38);
constexpr Color kBackdropColor = Color::FromBytes(14, 12, 26);
constexpr Color kBadge = Color::FromBytes(255, 206, 48);
constexpr Color kGo = Color::FromBytes(88, 204, 72);
constexpr Color kGoDark = Color::FromBytes(46, 140, 44);
constexpr Color kTrack = Color::FromBytes(255, 255, 255, 60);

// Font Awesome 4.7 codepoints.
constexpr uint32_t kIconClose = 0xF00D;
constexpr uint32_t kIconStar = 0xF005;
constexpr uint32_t kIconCheck = 0xF00C;
constexpr uint32_t kIconArrow = 0xF054;

// The two colours of a row are a gradient's top and bottom. The second also tints the icon on its
// white tile, so it has to be dark enough to show there. AdCreativeAt divides by the row count, so
// the table must not be empty.
constexpr std::array<AdCreative, 6> kCreatives{{
    {"Bubble Farm Saga", "Grow, match and pop!", "Install", "4.8", 0xF06C, Color::FromBytes(84, 196, 96),
     Color::FromBytes(28, 118, 70)},
    {"Tiny Tank Arena", "Roll out. Aim. Boom!", "Play now", "4.6", 0xF135, Color::FromBytes(255, 146, 44),
     Color::FromBytes(196, 64, 24)},
    {"Paw Paw Cafe", "Serve the cutest customers in town", "Install", "4.9", 0xF1B0,
     Color::FromBytes(255, 122, 172), Color::FromBytes(184, 52, 118)},
    {"Rocket Hop", "How high can you fly?", "Play free", "4.7", 0xF072, Color::FromBytes(72, 152, 255),
     Color::FromBytes(36, 72, 196)},
    {"Gem Miner Deluxe", "Dig deep. Get rich.", "Install", "4.7", 0xF219, Color::FromBytes(164, 96, 244),
     Color::FromBytes(86, 38, 168)},
    {"Cube Drift Racing", "Drift every corner", "Play now", "4.5", 0xF1B9, Color::FromBytes(242, 72, 84),
     Color::FromBytes(150, 26, 52)},
}};

// Places a fixed-size element by one anchor point, which is its pivot too. With anchor {1, 1} and
// position {-40, -40} its top right corner lies 40 units in from the parent's right edge and 40
// below its top.
GameObject& Element(std::string_view name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject& element = GameObject::Create(std::string(name), &parent);
    RectTransform::Of(element).SetAnchored(anchor, position, size);
    return element;
}

// The four numbers are insets from the parent's edges; all zero covers the parent. Insets of 6 in
// the 900 by 40 progress bar leave a fill of 888 by 28.
GameObject& Stretched(std::string_view name, Transform& parent, float left = 0.0f, float bottom = 0.0f,
                      float right = 0.0f, float top = 0.0f) {
    GameObject& element = GameObject::Create(std::string(name), &parent);
    RectTransform::Of(element).SetStretch(left, bottom, right, top);
    return element;
}

// Presses pass through a shape unless asked for, so decoration does not take them from a button
// beneath it. Only the backdrop asks; PressButton turns the flag on for button faces.
Image& Shape(GameObject& element, Color color, float radius, bool catchesPresses = false) {
    Image& img = element.AddComponent<Image>();
    img.color = color;
    img.cornerRadius = radius;
    img.raycastTarget = catchesPresses;
    return img;
}

// A face in the product's colours with a dark outline and a drop shadow.
Image& Face(GameObject& element, Color face, Color shade, float radius, float outline = 8.0f) {
    Image& img = Shape(element, face, radius);
    img.useGradient = true;
    img.gradientBottom = shade;
    img.borderWidth = outline;
    img.borderColor = kInk;
    img.shadowOffset = {0.0f, -16.0f};
    img.shadowSoftness = 24.0f;
    img.shadowColor = Color{0.0f, 0.0f, 0.0f, 0.45f};
    return img;
}

Text& Label(GameObject& element, std::string_view text, float size, Color color = Color::white,
            bool display = true, TextAnchor align = TextAnchor::MiddleCenter) {
    Text& label = element.AddComponent<Text>(std::string(text));
    label.font = display ? "Display" : "Body";
    label.fontSize = size;
    label.color = color;
    label.alignment = align;
    // Lets a long text shrink to fit its box, down to half the asked size: 48 for the card's 96
    // title.
    label.bestFit = true;
    label.minSize = size * 0.5f;
    if (display) {
        // Outline and shadow grow with the text but stay at 3 or more: size 96 gives 7.68 and
        // 5.76, while the banner button's 46 gives 3.68 and a shadow raised from 2.76 to 3.
        label.outlineWidth = std::max(3.0f, size * 0.08f);
        label.outlineColor = kInk;
        label.shadowOffset = {0.0f, -std::max(3.0f, size * 0.06f)};
        label.shadowColor = kInk.WithAlpha(0.5f);
    }
    return label;
}

Image& Icon(GameObject& element, uint32_t codepoint, Color color) {
    Image& img = element.AddComponent<Image>();
    img.SetIcon(codepoint);
    img.color = color;
    img.raycastTarget = false;
    return img;
}

// The yellow "Ad" badge every ad carries.
void Badge(Transform& parent, Vector2 anchor, Vector2 position, float height) {
    GameObject& badge = Element("adBadge", parent, anchor, position, {height * 1.7f, height});
    Shape(badge, kBadge, height * 0.25f).borderWidth = 4.0f;
    badge.GetComponent<Image>()->borderColor = kInk;
    Label(Stretched("Label", badge.transform(), 4.0f, 2.0f, 4.0f, 2.0f), "Ad", height * 0.62f, kInk, false);
}

// The face has to catch presses for the button to be hit, and Shape and Face leave that off. No
// listener is attached: the caller adds its own to the returned button.
Button& PressButton(GameObject& element, Image& face) {
    face.raycastTarget = true;
    Button& button = element.AddComponent<Button>();
    button.targetGraphic = face;
    return button;
}

// A round white button with a dark cross, the close control of ad players.
Button& CloseButton(Transform& parent, float diameter) {
    GameObject& element = Element(AdOverlay::kCloseButton, parent, {1.0f, 1.0f}, {-40.0f, -40.0f},
                                  {diameter, diameter});
    Image& face = Shape(element, Color::white, kRound);
    face.borderWidth = 6.0f;
    face.borderColor = kInk;
    face.shadowOffset = {0.0f, -8.0f};
    face.shadowSoftness = 12.0f;
    face.shadowColor = Color{0.0f, 0.0f, 0.0f, 0.4f};
    Icon(Stretched("Icon", element.transform(), diameter * 0.27f, diameter * 0.27f, diameter * 0.27f,
                   diameter * 0.27f),
         kIconClose, kInk);
    return PressButton(element, face);
}

// The product: an icon tile, its name, its pitch, its rating and its install button.
Button& ProductCard(Transform& parent, const AdCreative& creative, Vector2 position, Vector2 size) {
    // Returns the action button without a listener, for the caller to bind. It is the only part of
    // the card that catches presses.
    GameObject& card = Element("adCard", parent, {0.5f, 0.5f}, position, size);
    Face(card, creative.face, creative.shade, 64.0f, 10.0f);

    // Elements hang from the card's top edge (their pivot is their anchor).
    const float tile = size.x * 0.42f;
    GameObject& tileElement =
        Element("adAppIcon", card.transform(), {0.5f, 1.0f}, {0.0f, -80.0f}, {tile, tile});
    Image& tileFace = Shape(tileElement, Color::white, tile * 0.24f);
    tileFace.borderWidth = 8.0f;
    tileFace.borderColor = kInk;
    tileFace.shadowOffset = {0.0f, -14.0f};
    tileFace.shadowSoftness = 18.0f;
    tileFace.shadowColor = Color{0.0f, 0.0f, 0.0f, 0.35f};
    const float inset = tile * 0.18f;
    Icon(Stretched("Icon", tileElement.transform(), inset, inset, inset, inset), creative.icon, creative.shade);

    // Down from the top of a 900 by 1180 card: the tile is 378 high and ends at -458, the title
    // starts at -498, the tagline at -638 and the rating at -748, ending at -818. The button
    // stands on the bottom edge instead, its top at -930, so a shorter card would bring the two
    // together.
    float y = -80.0f - tile - 40.0f;
    Label(Element("adTitle", card.transform(), {0.5f, 1.0f}, {0.0f, y}, {size.x - 80.0f, 130.0f}), creative.title,
          96.0f);
    y -= 140.0f;
    Label(Element("adTagline", card.transform(), {0.5f, 1.0f}, {0.0f, y}, {size.x - 100.0f, 80.0f}),
          creative.tagline, 52.0f, Color::white, false);
    y -= 110.0f;
    // Five stars and the score.
    GameObject& stars = Element("adRating", card.transform(), {0.5f, 1.0f}, {0.0f, y}, {540.0f, 70.0f});
    // Stars step by 76 from the left, so the last spans 304 to 368 and clears the score, which
    // takes 400 to 540. All five are drawn whatever the rating says.
    for (int i = 0; i < 5; ++i)
        Icon(Element("Star", stars.transform(), {0.0f, 0.5f}, {76.0f * static_cast<float>(i), 0.0f},
                     {64.0f, 64.0f}),
             kIconStar, kBadge);
    Label(Element("Score", stars.transform(), {1.0f, 0.5f}, {0.0f, 0.0f}, {140.0f, 70.0f}), creative.rating,
          56.0f);

    GameObject& action =
        Element(AdOverlay::kActionButton, card.transform(), {0.5f, 0.0f}, {0.0f, 80.0f}, {size.x * 0.68f, 170.0f});
    Button& button = PressButton(action, Face(action, kGo, kGoDark, 60.0f, 7.0f));
    Label(Stretched("Label", action.transform(), 30.0f, 10.0f, 30.0f, 10.0f), creative.action, 80.0f);
    return button;
}

}  // namespace

const AdCreative& AdCreativeAt(int index) {
    const int n = static_cast<int>(kCreatives.size());
    // In C++ the remainder keeps the sign of the dividend, so n is added and the remainder taken
    // again: with six products -1 gives 5, the last, and 6 gives 0.
    return kCreatives[static_cast<size_t>(((index % n) + n) % n)];
}

int AdCreativeCount() { return static_cast<int>(kCreatives.size()); }

// The listener is only stored, not owned: it may be null, and otherwise must outlive the overlay
// or be dropped by Remove. The returned component belongs to the root object made here.
AdOverlay& AdOverlay::BuildFullscreen(AdFormat format, const AdCreative& creative, AdOverlayListener* listener) {
    GameObject& root = Engine::Current().scenes().persistentScene().CreateGameObject("AdOverlay");
    RectTransform::Of(root);
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = kFullscreenSortingOrder;
    AdOverlay& view = root.AddComponent<AdOverlay>();
    view.format_ = format;
    view.listener_ = listener;

    // Catches every press while the ad is up: nothing under it can be reached.
    Image& backdrop = Shape(Stretched(kBackdrop, root.transform()), kBackdropColor, 0.0f, true);
    if (format == AdFormat::AppOpen) {
        backdrop.color = creative.face;
        backdrop.useGradient = true;
        backdrop.gradientBottom = creative.shade;
    }
    GameObject& safe = Stretched("adSafeArea", root.transform());
    safe.AddComponent<SafeArea>();
    Badge(safe.transform(), {0.0f, 1.0f}, {40.0f, -40.0f}, 60.0f);

    switch (format) {
        case AdFormat::AppOpen:
            view.BuildAppOpenParts(safe, creative);
            break;
        case AdFormat::Rewarded:
        case AdFormat::RewardedInterstitial:
            ProductCard(safe.transform(), creative, {0.0f, 90.0f}, {900.0f, 1180.0f})
                .onClick.AddListener(Bind<&AdOverlay::OnAction>(&view));
            view.BuildRewardedParts(safe);
            break;
        default:
            ProductCard(safe.transform(), creative, {0.0f, 20.0f}, {900.0f, 1180.0f})
                .onClick.AddListener(Bind<&AdOverlay::OnAction>(&view));
            view.BuildInterstitialParts(safe);
            break;
    }
    // Comes after the parts are built, since it works through the handles they set. One second
    // left puts the overlay in its unfinished state until the caller reports the real times.
    view.Refresh(0.0f, 1.0f);
    return view;
}

// The countdown pill and the close button take the same top right corner, so just one may be
// active at a time: the pill first, the button once Refresh finds the time is up.
void AdOverlay::BuildInterstitialParts(GameObject& safe) {
    GameObject& pill = Element(kCountdown, safe.transform(), {1.0f, 1.0f}, {-40.0f, -40.0f}, {300.0f, 96.0f});
    Shape(pill, kInk.WithAlpha(0.85f), kRound).borderWidth = 4.0f;
    pill.GetComponent<Image>()->borderColor = Color::white.WithAlpha(0.6f);
    countdownPill_ = pill;
    countdownText_ = Label(Stretched("Label", pill.transform(), 20.0f, 6.0f, 20.0f, 6.0f), "", 50.0f,
                           Color::white, false);
    Button& close = CloseButton(safe.transform(), 120.0f);
    close.onClick.AddListener(Bind<&AdOverlay::OnClose>(this));
    closeButton_ = close.gameObject();
    close.gameObject().SetActive(false);
}

// The close button is active from the start and Refresh does not touch it, so the viewer can leave
// before the reward. OnClose does not say whether the time was up; the listener has to know that
// from its own clock.
void AdOverlay::BuildRewardedParts(GameObject& safe) {
    Button& close = CloseButton(safe.transform(), 104.0f);
    close.onClick.AddListener(Bind<&AdOverlay::OnClose>(this));
    closeButton_ = close.gameObject();

    GameObject& caption = Element("adVideoCaption", safe.transform(), {0.5f, 1.0f}, {0.0f, -70.0f},
                                  {560.0f, 70.0f});
    Label(caption, "Rewarded video", 46.0f, Color::white.WithAlpha(0.8f), false);

    // The video's progress along the bottom, with what the viewer gets for watching.
    GameObject& bar = Element("adProgress", safe.transform(), {0.5f, 0.0f}, {0.0f, 120.0f}, {900.0f, 40.0f});
    Shape(bar, kTrack, kRound);
    GameObject& fill = Stretched("Fill", bar.transform(), 6.0f, 6.0f, 6.0f, 6.0f);
    Image& fillImage = Shape(fill, kBadge, kRound);
    fillImage.fillMethod = Image::FillMethod::Horizontal;
    fillImage.SetFillAmount(0.0f);
    progress_ = fillImage;

    // The timer and the granted line share one box, 220 to 320 above the bottom and clear of the
    // bar's 120 to 160; Refresh shows one or the other.
    GameObject& timer = Element(kRewardTimer, safe.transform(), {0.5f, 0.0f}, {0.0f, 220.0f}, {900.0f, 100.0f});
    rewardTimer_ = timer;
    rewardTimerText_ = Label(timer, "", 64.0f);

    GameObject& granted =
        Element(kRewardGranted, safe.transform(), {0.5f, 0.0f}, {0.0f, 220.0f}, {900.0f, 100.0f});
    Icon(Element("Icon", granted.transform(), {0.0f, 0.5f}, {150.0f, 0.0f}, {84.0f, 84.0f}), kIconCheck, kGo);
    Label(Stretched("Label", granted.transform(), 200.0f, 0.0f, 60.0f, 0.0f), "Reward granted", 72.0f, kBadge);
    rewardGranted_ = granted;
    granted.SetActive(false);
}

// Draws the product straight on the coloured backdrop with no action button, so this format has
// nothing that reports a click: its one button goes through OnClose.
void AdOverlay::BuildAppOpenParts(GameObject& safe, const AdCreative& creative) {
    const float tile = 440.0f;
    GameObject& tileElement = Element("adAppIcon", safe.transform(), {0.5f, 0.5f}, {0.0f, 330.0f}, {tile, tile});
    Image& tileFace = Shape(tileElement, Color::white, tile * 0.24f);
    tileFace.borderWidth = 10.0f;
    tileFace.borderColor = kInk;
    tileFace.shadowOffset = {0.0f, -20.0f};
    tileFace.shadowSoftness = 30.0f;
    tileFace.shadowColor = Color{0.0f, 0.0f, 0.0f, 0.35f};
    Icon(Stretched("Icon", tileElement.transform(), 80.0f, 80.0f, 80.0f, 80.0f), creative.icon, creative.shade);
    Label(Element("adTitle", safe.transform(), {0.5f, 0.5f}, {0.0f, -10.0f}, {980.0f, 170.0f}), creative.title,
          120.0f);
    Label(Element("adTagline", safe.transform(), {0.5f, 0.5f}, {0.0f, -150.0f}, {900.0f, 100.0f}),
          creative.tagline, 56.0f, Color::white, false);

    // Until the wait is over: a quiet line where the button will be.
    GameObject& wait = Element(kCountdown, safe.transform(), {0.5f, 0.0f}, {0.0f, 260.0f}, {760.0f, 90.0f});
    countdownPill_ = wait;
    countdownText_ = Label(wait, "", 50.0f, Color::white.WithAlpha(0.85f), false);

    GameObject& go = Element(kContinueButton, safe.transform(), {0.5f, 0.0f}, {0.0f, 260.0f}, {760.0f, 170.0f});
    Image& face = Face(go, Color::white, Color::FromBytes(226, 226, 236), 60.0f, 7.0f);
    Button& button = PressButton(go, face);
    button.onClick.AddListener(Bind<&AdOverlay::OnClose>(this));
    Label(Stretched("Label", go.transform(), 40.0f, 10.0f, 130.0f, 10.0f), "Continue to app", 68.0f, kInk, false);
    Icon(Element("Icon", go.transform(), {1.0f, 0.5f}, {-80.0f, 0.0f}, {70.0f, 70.0f}), kIconArrow, kInk);
    // The continue button takes the close button's handle, so Refresh reveals it when the wait
    // ends and hides the line that stands in the same place.
    closeButton_ = go;
    go.SetActive(false);
}

AdOverlay& AdOverlay::BuildBanner(const AdCreative& creative, AdOverlayListener* listener) {
    GameObject& root = Engine::Current().scenes().persistentScene().CreateGameObject("AdBanner");
    RectTransform::Of(root);
    root.AddComponent<Canvas>().sortingOrder = kBannerSortingOrder;
    AdOverlay& view = root.AddComponent<AdOverlay>();
    view.format_ = AdFormat::Banner;
    view.listener_ = listener;

    GameObject& strip = GameObject::Create(std::string(kBanner), &root.transform());
    RectTransform& rt = RectTransform::Of(strip);
    // Neither placing helper fits a strip that stretches one way and is fixed the other.
    // Horizontal anchors at 0 and 1 with a width delta of 0 follow the parent's full width; both
    // vertical anchors at 0 make the second delta the height, and the pivot sets it on the bottom
    // edge.
    rt.anchorMin = {0.0f, 0.0f};
    rt.anchorMax = {1.0f, 0.0f};
    rt.pivot = {0.5f, 0.0f};
    rt.anchoredPosition = {0.0f, 0.0f};
    rt.sizeDelta = {0.0f, kBannerHeight};
    Image& face = Shape(strip, creative.face, 0.0f);
    face.useGradient = true;
    face.borderWidth = 4.0f;
    face.borderColor = kInk;
    view.bannerFace_ = face;
    PressButton(strip, face).onClick.AddListener(Bind<&AdOverlay::OnAction>(&view));
    strip.GetComponent<Button>()->punchScale = 0.0f;

    GameObject& tile = Element("adAppIcon", strip.transform(), {0.0f, 0.5f}, {70.0f, 0.0f}, {112.0f, 112.0f});
    Image& tileFace = Shape(tile, Color::white, 26.0f);
    tileFace.borderWidth = 4.0f;
    tileFace.borderColor = kInk;
    view.bannerIcon_ = Icon(Stretched("Icon", tile.transform(), 20.0f, 20.0f, 20.0f, 20.0f), creative.icon, creative.shade);
    view.bannerTitle_ = Label(Element("adTitle", strip.transform(), {0.0f, 0.5f}, {204.0f, 26.0f}, {560.0f, 70.0f}),
                              "", 56.0f, Color::white, true, TextAnchor::MiddleLeft);
    view.bannerTagline_ = Label(Element("adTagline", strip.transform(), {0.0f, 0.5f}, {204.0f, -34.0f}, {560.0f, 50.0f}),
                                "", 36.0f, Color::white, false, TextAnchor::MiddleLeft);
    GameObject& action = Element("adAction", strip.transform(), {1.0f, 0.5f}, {-30.0f, 0.0f}, {230.0f, 96.0f});
    Face(action, kGo, kGoDark, kRound, 5.0f).shadowOffset = {0.0f, -6.0f};
    view.bannerAction_ = Label(Stretched("Label", action.transform(), 16.0f, 6.0f, 16.0f, 6.0f), "", 46.0f);
    Badge(strip.transform(), {0.0f, 1.0f}, {6.0f, -6.0f}, 34.0f);
    // Room for the longest product texts, so that a refresh writes them without allocating.
    for (const AdCreative& c : kCreatives) {
        view.bannerTitle_->SetText(c.title);
        view.bannerTagline_->SetText(c.tagline);
        view.bannerAction_->SetText(c.action);
    }
    // Needed last: the loop leaves the final table row's texts in place, and the gradient's lower
    // colour has not been set until now.
    view.ShowCreative(creative);
    return view;
}

// Changes the product in place, so the banner's objects and its click listener stay as they are.
// Only BuildBanner fills these handles; one that gives null is skipped.
void AdOverlay::ShowCreative(const AdCreative& creative) {
    if (Image* face = bannerFace_.get()) {
        face->color = creative.face;
        face->gradientBottom = creative.shade;
    }
    if (Image* icon = bannerIcon_.get()) {
        icon->iconCodepoint = creative.icon;
        icon->color = creative.shade;
    }
    if (Text* t = bannerTitle_.get()) t->SetText(creative.title);
    if (Text* t = bannerTagline_.get()) t->SetText(creative.tagline);
    if (Text* t = bannerAction_.get()) t->SetText(creative.action);
}

// Works out the time left from the two arguments alone, so the overlay keeps no clock of its own.
// Going past the end counts as finished, as the time left stops at 0.
void AdOverlay::Refresh(float watched, float duration) {
    const float left = std::max(0.0f, duration - watched);
    const bool finished = left <= 0.0f;
    // Rounded up, so the count reaches 0 only when the ad is finished: 3.2 of 5 seconds watched
    // leaves 1.8 and reads 2, and 4.9 still reads 1.
    const int seconds = static_cast<int>(std::ceil(left));
    // The bar moves on every call, so it is set before the early return below; a duration of 0
    // counts as full and is not divided by.
    if (Image* bar = progress_.get()) bar->SetFillAmount(duration > 0.0f ? watched / duration : 1.0f);
    // Texts are formatted and objects switched only when the whole second or the finished state
    // changes, not on every call.
    if (seconds == shownSeconds_ && finished == finished_) return;
    shownSeconds_ = seconds;
    finished_ = finished;
    switch (format_) {
        case AdFormat::Interstitial:
            if (Text* t = countdownText_.get()) t->SetText(fmt::format("Close in {}", seconds));
            if (GameObject* pill = countdownPill_.get()) pill->SetActive(!finished);
            if (GameObject* close = closeButton_.get()) close->SetActive(finished);
            break;
        case AdFormat::Rewarded:
        case AdFormat::RewardedInterstitial:
            if (Text* t = rewardTimerText_.get()) t->SetText(fmt::format("Reward in {} s", seconds));
            if (GameObject* timer = rewardTimer_.get()) timer->SetActive(!finished);
            if (GameObject* granted = rewardGranted_.get()) granted->SetActive(finished);
            break;
        case AdFormat::AppOpen:
            if (Text* t = countdownText_.get()) t->SetText(fmt::format("Continue in {}", seconds));
            if (GameObject* wait = countdownPill_.get()) wait->SetActive(!finished);
            if (GameObject* go = closeButton_.get()) go->SetActive(finished);
            break;
        case AdFormat::Banner:
            break;
    }
}

void AdOverlay::Remove() {
    // Cleared first, so a press or pause that still arrives while the object is being destroyed
    // reports nothing. The check below keeps an object already on its way out from being destroyed
    // twice.
    listener_ = nullptr;
    if (!gameObject().IsDestroying()) Destroy(gameObject());
}

// Both the cross and the app-open ad's continue button end here. Nothing is hidden or destroyed:
// the overlay stays up until Remove is called.
void AdOverlay::OnClose() {
    if (listener_) listener_->OnOverlayClose();
}

void AdOverlay::OnAction() {
    if (listener_) listener_->OnOverlayClick(format_ == AdFormat::Banner);
}

void AdOverlay::OnApplicationPause(bool paused) {
    // Only one overlay speaks for the ad's clock: the full-screen one.
    if (listener_ && format_ != AdFormat::Banner) listener_->OnOverlayPause(paused);
}

}  // namespace engine
