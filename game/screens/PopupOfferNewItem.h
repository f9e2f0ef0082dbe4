#pragma once
// The item the runner picked up on the road, worn for this run only: kept for
// a rewarded video ("GiftAds"), or dropped with the close button. However it
// closes, the bonus layer's unlock bar then takes its step. Panel id 21.

#include "engine/object/Ref.h"
#include "game/meta/ItemCatalog.h"
#include "game/screens/ItemPicture.h"
#include "game/screens/RewardedRequest.h"
#include "game/ui/UIPanel.h"

namespace engine {
class Button;
}

namespace ovorun {

class PopupOfferNewItem : public UIPanel {
public:
    static inline engine::Ref<PopupOfferNewItem> Instance;
    // Null when the panel cannot be made (logged).
    static PopupOfferNewItem* Show();

    // ---- Template data ----
    ItemPicture itemSprite;
    engine::Ref<engine::Button> CloseButton, AcceptButton;

    ItemType typeItem = ItemType::Hat;
    int itemIndex = -1;
    RewardedRequest adsShowing;

    UI_PANEL GetID() const override { return UI_PANEL::PopupOfferNewItem; }
    void Awake() override;
    void OnAppear(float dismissTimer = 0.0f) override;
    void OnDisappear() override;
    void RegisterEvent() override;
    void UnregisterEvent() override;

    void Init();
    void Accept();
    void OnCompleteAds(int value);
    // Refuses: enables the bonus layer's unlock step, then closes.
    void Close() override;

private:
    void OnCloseClicked() { Close(); }
};

}  // namespace ovorun
