/*
 * Runs the rating popup from the choice of stars to its result. Show opens the panel and OnAppear
 * resets the choice; a star button passes its own index to OnClickRate, and RefreshStars repaints
 * the row from starCount. Confirming closes the popup, goes on to the store page or the thanks
 * notice, and then saves the rated flag. Cancelling closes it and leaves the saved document alone.
 * Both report the answer to analytics if someone listens.
 */
#include "game/meta/PopupRate.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/services/ExternalUrl.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/CoreServices.h"
#include "game/core/Database.h"
#include "game/core/GameManager.h"
#include "game/feedback/AudioAssistant.h"
#include "game/feedback/PvVibrate.h"
#include "game/meta/PopupOpen.h"
#include "game/meta/PopupWarning.h"

namespace ovorun {

namespace {

// RFC 3986 unreserved characters pass; every other byte is %XX.
std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Plain char may be signed, and a byte above 0x7F would then be negative and index before
        // the start of kHex when shifted.
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            // High four bits first, then the low four: a slash, byte 0x2F, becomes %2F.
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

}  // namespace

PopupRate* PopupRate::Show() {
    PopupRate* popup = OpenPopup<PopupRate>(UI_PANEL::PopupRate);
    if (!popup) return nullptr;
    Instance = popup;
    popup->OnAppear();
    return popup;
}

// Slashes at the end of the host are cut because kStorePath begins with one, so a host gives the
// same address with or without them.
std::string PopupRate::StoreAddress(std::string_view host, std::string_view packageId) {
    while (!host.empty() && host.back() == '/') host.remove_suffix(1);
    std::string address(host);
    address += kStorePath;
    address += "?id=";
    address += PercentEncode(packageId);
    return address;
}

// Expands to one registration per index, 0 to 4. The index is a template argument because Bind
// takes the handler itself at compile time. Unset buttons are skipped, and the casts to void give
// both branches of the conditional the same type.
template <std::size_t... I>
void PopupRate::BindStars(std::index_sequence<I...>) {
    ((starButtons[I]
          ? (void)starButtons[I]->onClick.AddListener(engine::Bind<&PopupRate::OnClickStar<I>>(this))
          : (void)0),
     ...);
}

void PopupRate::Awake() {
    // The layout's bindings: made once, they live as long as the buttons (children of the popup).
    BindStars(std::make_index_sequence<kStarCount>{});
    if (confirmButton) confirmButton->onClick.AddListener(engine::Bind<&PopupRate::OnClickConfirm>(this));
    if (cancelButton) cancelButton->onClick.AddListener(engine::Bind<&PopupRate::OnClickCancel>(this));
}

void PopupRate::OnAppear(float dismissTimer) {
    UIPanel::OnAppear(dismissTimer);
    // Set before the repaint, so a popup that appears again starts from five stars and not from
    // the last choice.
    starCount = kPreselectedStar;
    RefreshStars();
}

void PopupRate::OnDisappear() {
    UIPanel::OnDisappear();
    Instance.reset();
}

void PopupRate::RefreshStars() {
    for (int i = 0; i < kStarCount; ++i) {
        engine::Image* star = imgStar[static_cast<std::size_t>(i)].get();
        if (!star) continue;
        // starCount is the index of the last filled star: at 2, stars 0, 1 and 2 are filled and 3
        // and 4 are empty.
        const StarSprite& look = sprStar[i <= starCount ? 0 : 1];
        star->SetIcon(look.icon, star->iconFont);
        star->color = look.color;
    }
}

void PopupRate::OnClickRate(int index) {
    AudioAssistant::Shot(TYPE_SOUND::BUTTON);
    PvVibrate::Haptic(HapticTypes::SoftImpact);
    starCount = index;
    RefreshStars();
}

// Because starCount is an index, only 4, the fifth star, passes the test for more than 3; an index
// of 3 means four stars and gets the thanks.
void PopupRate::OnClickConfirm() {
    AudioAssistant::Shot(TYPE_SOUND::BUTTON);
    Close();
    // Only a five-star player is sent to the store; the others are thanked here.
    if (starCount > 3)
        OpenStorePage();
    else
        PopupWarning::Show(kThanksText, kThanksSeconds);
    // Does not depend on the store page: the flag is saved even when no service could open the
    // address.
    if (GameManager* gm = GM()) {
        gm->Data.User.Rated = true;
        Database::SaveData();
    }
    LogRateAction("Yes");
}

// Rated stays as it was, so a refusal does not count as having rated.
void PopupRate::OnClickCancel() {
    AudioAssistant::Shot(TYPE_SOUND::BUTTON);
    LogRateAction("No");
    Close();
}

void PopupRate::OpenStorePage() {
    const GameManager* gm = GM();
    if (!gm) return;
    const std::string address = StoreAddress(gm->GameSetting.StoreHost, gm->PackageId());
    if (auto* urls = engine::Engine::Current().Service<engine::ExternalUrl>())
        urls->Open(address);
    else
        engine::Log::Warning(
            "[PopupRate] No ExternalUrl service is provided, so the store page {} is not opened.", address);
}

void PopupRate::LogRateAction(std::string_view result) {
    engine::Engine& engine = engine::Engine::Current();
    if (!engine.HasAudience<AnalyticsLog>()) return;
    engine.Notify<AnalyticsLog>(
        [result](AnalyticsLog& analytics) { analytics.LogEvent("RateAction", "result", result); });
}

}  // namespace ovorun
