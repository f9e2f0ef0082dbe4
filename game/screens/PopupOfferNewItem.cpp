#include "game/screens/PopupOfferNewItem.h"

#include "engine/ui/Button.h"
#include "game/feedback/AudioAssistant.h"
#include "game/feedback/PvVibrate.h"
#include "game/meta/PopupOpen.h"
#include "game/screens/BonusLayer.h"
#include "game/screens/PlayScreen.h"
#include "game/screens/RunRewardItem.h"

namespace ovorun {

PopupOfferNewItem* PopupOfferNewItem::Show() {
    PopupOfferNewItem* popup = OpenPopup<PopupOfferNewItem>(UI_PANEL::PopupOfferNewItem);
    if (!popup) return nullptr;
    Instance = popup;
    popup->OnAppear();
    return popup;
}

void PopupOfferNewItem::Awake() {
    if (engine::Button* button = AcceptButton.get())
        button->onClick.AddListener(engine::Bind<&PopupOfferNewItem::Accept>(this));
}

void PopupOfferNewItem::RegisterEvent() {
    // Shown again while open runs this again: the button list refuses a second copy.
    if (engine::Button* button = CloseButton.get())
        button->onClick.AddListener(engine::Bind<&PopupOfferNewItem::OnCloseClicked>(this));
}

void PopupOfferNewItem::UnregisterEvent() {
    if (engine::Button* button = CloseButton.get())
        button->onClick.RemoveListener(engine::Bind<&PopupOfferNewItem::OnCloseClicked>(this));
}

void PopupOfferNewItem::OnAppear(float dismissTimer) {
    UIPanel::OnAppear(dismissTimer);
    Init();
}

void PopupOfferNewItem::OnDisappear() {
    UIPanel::OnDisappear();
    Instance.reset();
}

void PopupOfferNewItem::Init() {
    adsShowing.Reset();
    const std::optional<RewardItem> item = RunRewardItem();
    typeItem = item ? item->type : ItemType::Hat;
    itemIndex = item ? item->number : -1;
    ShowItemPicture(itemSprite, typeItem, itemIndex);
}

void PopupOfferNewItem::Accept() {
    PvVibrate::Haptic(HapticTypes::SoftImpact);
    AudioAssistant::Shot(TYPE_SOUND::BUTTON);
    adsShowing.Offer(*this, engine::Bind<&PopupOfferNewItem::OnCompleteAds>(this), "GiftAds", "WatchAdsToGetBonusGift");
}

void PopupOfferNewItem::OnCompleteAds(int /*value*/) {
    adsShowing.Done();
    // A reward arriving after the offer was dropped keeps nothing.
    if (!gameObject().activeInHierarchy() || isClosing()) return;
    // Kept for good: owned (once) and worn, saved now rather than with the claim to come.
    ItemCatalog::Grant(typeItem, itemIndex, SaveNow::Yes);
    Close();
}

void PopupOfferNewItem::Close() {
    if (isClosing()) return;
    // However the offer ends, the unlock bar takes this run's step next.
    if (PlayScreen* screen = PlayScreen::Instance.get())
        if (BonusLayer* bonus = screen->runEnd.bonusLayer.get()) bonus->EnableUnlockItem();
    UIPanel::Close();
}

}  // namespace ovorun
