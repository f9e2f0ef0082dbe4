/*
 * Offers one hat and settles what becomes of it. Show opens the panel, Init clears the last
 * showing's state and picks the hat, and two buttons then lead to different ends. Claiming goes
 * through RewardedRequest to OnCompleteAds, which grants the hat and starts FinishClaim; refusing
 * goes through CloseAndLoadNewItem. Both ends may give the bonus layer's unlock bar a new target
 * before closing. granted_ links the two paths: once it is set, neither another reward nor a
 * refusal has any effect.
 */
#include "game/screens/PopupUnlockProgress.h"

#include <cctype>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/content/ItemModels.h"
#include "game/core/GameManager.h"
#include "game/feedback/AudioAssistant.h"
#include "game/feedback/PvVibrate.h"
#include "game/meta/ItemCatalog.h"
#include "game/meta/PopupOpen.h"
#include "game/screens/BonusLayer.h"
#include "game/screens/PlayScreen.h"
#include "game/screens/ScreenElements.h"
#include "game/screens/UnlockItemLayer.h"
#include "game/ui/CanvasGroupTweens.h"

namespace ovorun {

using screens::IsShown;
using screens::SetShown;

namespace {

// Refusing with this many hats owned or fewer leaves another to aim at.
constexpr int kMostOwnedToChooseAnother = GameManager::NumberOfHat - 2;

void Feedback() {
    AudioAssistant::Shot(TYPE_SOUND::BUTTON);
    PvVibrate::Haptic(HapticTypes::SoftImpact);
}

// Counts by subtraction, since the catalogue lists the hats still missing: three not owned gives
// NumberOfHat - 3.
int OwnedHats() {
    return GameManager::NumberOfHat - static_cast<int>(ItemCatalog::NotOwned(ItemType::Hat).size());
}

// The bonus layer's unlock bar, while the play screen has one.
UnlockItemLayer* Unlock() {
    PlayScreen* screen = PlayScreen::Instance.get();
    BonusLayer* bonus = screen ? screen->runEnd.bonusLayer.get() : nullptr;
    return bonus ? bonus->unlockItem.get() : nullptr;
}

bool UnlockElementShown() {
    PlayScreen* screen = PlayScreen::Instance.get();
    BonusLayer* bonus = screen ? screen->runEnd.bonusLayer.get() : nullptr;
    return bonus && IsShown(bonus->unlockItemLayer);
}

}  // namespace

PopupUnlockProgress* PopupUnlockProgress::Show() {
    PopupUnlockProgress* popup = OpenPopup<PopupUnlockProgress>(UI_PANEL::PopupUnlockProgress);
    if (!popup) return nullptr;
    Instance = popup;
    popup->OnAppear();
    return popup;
}

std::string PopupUnlockProgress::HatTitle(int hat) {
    std::string title(content::ItemDisplayName(ItemType::Hat, hat));
    // The cast to unsigned char matters: std::toupper is undefined for a negative char, which a
    // non-ASCII byte can be.
    for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return title + " Hat";
}

void PopupUnlockProgress::Awake() {
    if (engine::Button* button = ClaimButton.get())
        button->onClick.AddListener(engine::Bind<&PopupUnlockProgress::ClaimItemAds>(this));
    if (engine::Button* button = ignoreButton.get())
        button->onClick.AddListener(engine::Bind<&PopupUnlockProgress::CloseAndLoadNewItem>(this));
}

void PopupUnlockProgress::OnAppear(float dismissTimer) {
    UIPanel::OnAppear(dismissTimer);
    Init();
}

void PopupUnlockProgress::OnDisappear() {
    UIPanel::OnDisappear();
    Instance.reset();
}

bool PopupUnlockProgress::FirstPlay() const {
    const GameManager* gm = GameManager::Instance();
    const PlayScreen* screen = PlayScreen::Instance.get();
    return (gm && gm->Data.User.firstTimePlay) || (screen && screen->firstPlayRun);
}

void PopupUnlockProgress::Init() {
    granted_ = false;
    adsShowing.Reset();
    SetShown(ownedFx, false);
    const bool first = FirstPlay();
    SetShown(firstTimeUI, first);
    SetShown(defaultUI, !first);

    const UnlockItemLayer* unlock = Unlock();
    const GameManager* gm = GameManager::Instance();
    // The hat the unlock bar aims at comes first, then the saved target, then -1 when there is no
    // GameManager either.
    randomSpriteItemReward = unlock ? unlock->randomSpriteItemReward : gm ? gm->Data.User.currentItemBonus : -1;
    ShowItemPicture(spriteShow, ItemType::Hat, randomSpriteItemReward);
    if (engine::Text* text = hatName.get())
        text->SetText(ItemCatalog::IsItem(ItemType::Hat, randomSpriteItemReward) ? HatTitle(randomSpriteItemReward)
                                                                                 : std::string());

    if (engine::Button* claim = ClaimButton.get()) claim->interactable = true;
    if (engine::Button* ignore = ignoreButton.get()) {
        ignore->interactable = false;
        ignore->gameObject().SetActive(false);
    }
    if (engine::CanvasGroup* group = ignoreGroup.get()) group->SetAlpha(0.0f);
    StartCoroutine(RevealIgnore());
}

engine::Routine PopupUnlockProgress::RevealIgnore() {
    co_await engine::Wait(kIgnoreDelay);
    engine::Button* ignore = ignoreButton.get();
    if (!ignore) co_return;
    ignore->gameObject().SetActive(true);
    engine::CanvasGroup* group = ignoreGroup.get();
    // The button is normally enabled by the end of the fade; with no group to fade, it must be
    // enabled here or it would never answer.
    if (!group) {
        ignore->interactable = true;
        co_return;
    }
    // The fade outlives this coroutine, so its callback holds a Ref and looks the button up again.
    const engine::Ref<engine::Button> button(ignore);
    DOFade(*group, 1.0f, kIgnoreFadeSeconds).SetEase(engine::Ease::InOutQuad).OnComplete([button] {
        if (engine::Button* b = button.get()) b->interactable = true;
    });
}

void PopupUnlockProgress::ClaimItemAds() {
    Feedback();
    if (granted_) return;
    // The very first play's hat is free: no video is asked for.
    adsShowing.Offer(*this, engine::Bind<&PopupUnlockProgress::OnCompleteAds>(this), "GetItemAfterWin",
                     "WatchAdsToGetHatEnding", FirstPlay());
}

void PopupUnlockProgress::OnCompleteAds(int /*value*/) {
    adsShowing.Done();
    // A late reward, after the hat was given or the popup refused, gives nothing more.
    if (granted_ || !gameObject().activeInHierarchy() || isClosing()) return;
    // Set before the grant, so a second reward during the closing delay stops at the check above.
    granted_ = true;
    ItemCatalog::Grant(ItemType::Hat, randomSpriteItemReward, SaveNow::Yes);
    SetShown(ownedFx, true);
    if (engine::Button* claim = ClaimButton.get()) claim->interactable = false;
    if (engine::Button* ignore = ignoreButton.get()) ignore->interactable = false;
    PvVibrate::Haptic(HapticTypes::SoftImpact);
    StartCoroutine(FinishClaim());
}

engine::Routine PopupUnlockProgress::FinishClaim() {
    Feedback();
    co_await engine::Wait(kCloseAfterClaimSeconds);
    if (UnlockElementShown()) {
        // The hat just granted already counts as owned, so LoadNewItem(false) has no need to
        // exclude it. Once all are owned there is no next target and the bar is hidden.
        if (OwnedHats() < GameManager::NumberOfHat) {
            if (UnlockItemLayer* unlock = Unlock()) unlock->LoadNewItem(false);
        } else if (PlayScreen* screen = PlayScreen::Instance.get()) {
            if (BonusLayer* bonus = screen->runEnd.bonusLayer.get()) SetShown(bonus->unlockItemLayer, false);
        }
    }
    Close();
}

void PopupUnlockProgress::CloseAndLoadNewItem() {
    // The fade's end can re-enable this button after a claim has disabled it: a hat granted at 2 s
    // closes at 2.75 s, while the fade ends at 2.3 s. This check keeps such a press from changing
    // the target.
    if (granted_) return;
    // The refused hat is itself not owned, so two must be missing. With 10 hats, 8 owned leaves
    // one other to pick; 9 owned leaves only the refused one, which stays the target.
    if (UnlockElementShown() && OwnedHats() <= kMostOwnedToChooseAnother) {
        if (UnlockItemLayer* unlock = Unlock()) unlock->LoadNewItem(true);
    }
    Feedback();
    Close();
}

}  // namespace ovorun
