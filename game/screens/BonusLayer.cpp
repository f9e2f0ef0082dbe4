/*
 * Pays out a run's coins, either plain or multiplied by the zone under a swinging needle. OnEnable
 * resets the claim state, takes the coin count and starts or resumes the endless tween, whose
 * steps feed UpdateMultiplier. A multiplied claim first freezes the needle and its multiplier in
 * LockForVideo, then reaches OnCompleteAds directly or through a rewarded video. Both claims end
 * in Pay, which sets gotReward so that a run is paid once, and schedules the return to the main
 * screen.
 */
#include "game/screens/BonusLayer.h"

#include <fmt/format.h>

#include <iterator>

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/Wallet.h"
#include "game/feedback/AudioAssistant.h"
#include "game/feedback/PvVibrate.h"
#include "game/meta/ItemCatalog.h"
#include "game/screens/PlayScreen.h"
#include "game/screens/PopupOfferNewItem.h"
#include "game/screens/RunRewardItem.h"
#include "game/screens/ScreenElements.h"
#include "game/screens/UnlockItemLayer.h"
#include "game/ui/ButtonDelayer.h"

namespace ovorun {

using screens::SetShown;

namespace {

constexpr float kOuterZone = 156.0f;  // beyond it: ×2
constexpr float kInnerZone = 63.0f;   // beyond it: ×3; within: ×5

int Level() {
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->Data.User.Level : 1;
}

// "+600" without a heap string: the needle rewrites it as it swings.
void SetPlusAmount(const engine::Ref<engine::Text>& label, int amount) {
    engine::Text* text = label.get();
    if (!text) return;
    // Room for the plus sign, a minus sign and the ten digits of a 32-bit int; format_to_n cuts
    // off rather than overruns.
    char buffer[24];
    const auto end = fmt::format_to_n(buffer, std::size(buffer), "+{}", amount).out;
    text->SetText(std::string_view(buffer, static_cast<size_t>(end - buffer)));
}

}  // namespace

// The zones mirror around 0 and a border belongs to the inner one: 160 gives 2, 156 and -100 give
// 3, 63 and 0 give 5.
int BonusLayer::MultiplierAt(float x) {
    if (x < -kOuterZone || x > kOuterZone) return 2;
    if (x < -kInnerZone || x > kInnerZone) return 3;
    return 5;
}

void BonusLayer::Awake() {
    // The buttons are children of the layer: the listeners go with them.
    if (engine::Button* button = ClaimBtn.get()) button->onClick.AddListener(engine::Bind<&BonusLayer::Claim>(this));
    if (engine::Button* button = ClaimAdsBtn.get())
        button->onClick.AddListener(engine::Bind<&BonusLayer::ClaimAds>(this));
}

void BonusLayer::OnDisable() {
    // Off with the layer, so the next win's opening is what enables it again.
    if (UnlockItemLayer* unlock = unlockItem.get()) unlock->SetEnabled(false);
}

void BonusLayer::OnDestroy() {
    // The tween loops forever and its callbacks hold this layer, so it must not outlive it.
    tween.Kill();
}

void BonusLayer::OnEnable() {
    if (UnlockItemLayer* unlock = unlockItem.get()) unlock->SetEnabled(false);
    isAdsBonusShow = false;
    ads.Reset();
    gotReward = false;
    SetButtonsInteractable(true);

    // The level equal to the limit still claims free, matching the test in ClaimAds.
    const bool withVideo = Level() > kFreeMultiplierLevel;
    SetShown(adsIndicator, withVideo);
    if (ButtonDelayer* delayer = buttonDelayer.get()) {
        delayer->SetEnabled(withVideo);
        // It may have hidden the buttons as the layer came up: a free claim shows them at once.
        if (!withVideo)
            for (const engine::Ref<engine::GameObject>& button : delayer->buttons) SetShown(button, true);
    }
    SetShown(unlockItemLayer, !ItemCatalog::NotOwned(ItemType::Hat).empty());
    PvVibrate::Haptic(HapticTypes::Success);

    isShowing = true;
    // No coin total is negative, so the first UpdateMultiplier writes the texts even when the run
    // earned 0.
    shownAmount_ = -1;
    const PlayScreen* play = screen.get();
    // Both claims pay from this copy, not from the play screen's live count.
    moneyCollected = play ? play->coins.coinCollected : 0;
    if (engine::Text* text = claimNormalText.get()) text->SetText(fmt::format("Just {}", moneyCollected));

    // A tween paused by an earlier claim carries on from where its needle stood; only a new one
    // starts at the left end.
    if (tween.IsActive()) {
        tween.Play();
    } else {
        needleX_ = -kNeedleRange;
        tween = engine::Tweens::To<float>([this] { return needleX_; },
                                          [this](float x) {
                                              needleX_ = x;
                                              UpdateMultiplier(x);
                                          },
                                          kNeedleRange, kNeedleSeconds)
                    .SetTarget(*this)
                    .SetEase(engine::Ease::InOutQuad)
                    .SetLoops(-1, engine::LoopType::Yoyo);
        animateIndicator = true;
    }
    // Places the needle and fills the texts at once, without waiting for a tween step.
    UpdateMultiplier(needleX_);

    // An item taken on the road is offered first; the unlock bar moves once the offer closes.
    if (!RunRewardItem() || !PopupOfferNewItem::Show()) EnableUnlockItem();
}

void BonusLayer::EnableUnlockItem() {
    if (UnlockItemLayer* unlock = unlockItem.get()) unlock->SetEnabled(true);
}

void BonusLayer::UpdateMultiplier(float x) {
    if (!isShowing) return;
    if (engine::RectTransform* needle = indicator.get()) needle->anchoredPosition = {x, kNeedleY};
    goldMultiplier = MultiplierAt(x);
    // With 120 coins the label goes from +360 to +600 as the needle enters the middle zone.
    const int amount = moneyCollected * goldMultiplier;
    // The needle moves every frame; the texts change only at a zone's border.
    if (amount == shownAmount_) return;
    shownAmount_ = amount;
    SetPlusAmount(moneyText, amount);
    SetPlusAmount(claimBtnText, amount);
}

void BonusLayer::SetButtonsInteractable(bool interactable) {
    if (engine::Button* button = ClaimBtn.get()) button->interactable = interactable;
    if (engine::Button* button = ClaimAdsBtn.get()) button->interactable = interactable;
}

void BonusLayer::Claim() {
    if (gotReward) return;
    SetButtonsInteractable(false);
    AudioAssistant::Shot(TYPE_SOUND::BUTTON);
    Pay(moneyCollected, kClaimDelay);
}

void BonusLayer::ClaimAds() {
    PvVibrate::Haptic(HapticTypes::MediumImpact);
    AudioAssistant::Shot(TYPE_SOUND::BUTTON);
    if (gotReward) return;
    if (Level() <= kFreeMultiplierLevel) {
        // Even without a video the lock must come first, as OnCompleteAds pays the multiplier
        // stored there.
        LockForVideo();
        OnCompleteAds(0);
        return;
    }
    switch (ads.Ask()) {
        case RewardedRequest::Check::NoInternet:
        case RewardedRequest::Check::InFlight:
            // Nothing is locked yet, so the needle keeps swinging and the player can try again.
            return;
        case RewardedRequest::Check::AdsOff:
            LockForVideo();
            OnCompleteAds(0);
            return;
        case RewardedRequest::Check::Ready:
            break;
    }
    // Locked before the request, so either callback finds the multiplier frozen and the buttons
    // off.
    LockForVideo();
    ads.Request(*this, engine::Bind<&BonusLayer::OnCompleteAds>(this), "ClaimBonus",
                "WatchAdsToMultipleBonusEnding", [this] { OnVideoLost(); });
}

void BonusLayer::LockForVideo() {
    SetButtonsInteractable(false);
    isAdsBonusShow = true;
    tween.Pause();
    // The payout uses this copy: stopping at 40 keeps 5 for the whole video.
    pendingMultiplier_ = goldMultiplier;
}

// Undoes the lock so the player can claim again; after a payment the buttons stay off.
void BonusLayer::OnVideoLost() {
    if (gotReward) return;
    isAdsBonusShow = false;
    SetButtonsInteractable(true);
    tween.Play();
}

void BonusLayer::OnCompleteAds(int /*value*/) {
    // The request is closed even when the reward below is refused.
    ads.Done();
    // A reward that arrives after the run was already paid pays nothing more.
    if (gotReward) return;
    finalMultiplier = pendingMultiplier_;
    Pay(moneyCollected * finalMultiplier, kAdsClaimDelay);
}

void BonusLayer::Pay(int coins, float backDelay) {
    // Set before any money moves, so later claims and video callbacks stop at their gotReward
    // checks.
    gotReward = true;
    // Read before the deposit so the play screen receives both the old and the new balance.
    const int before = Wallet::Money();
    Wallet::AddMoney(coins, SaveNow::Yes);
    if (PlayScreen* play = screen.get()) play->UpdateCoinToUI(before, Wallet::Money());
    // Drops a return already scheduled, leaving one pending.
    CancelInvoke("BackToMain");
    Invoke("BackToMain", backDelay, [this] { BackToMain(); });
    PvVibrate::Haptic(HapticTypes::SoftImpact);
}

void BonusLayer::BackToMain() {
    if (PlayScreen* play = screen.get()) play->BackToMain();
}

}  // namespace ovorun
