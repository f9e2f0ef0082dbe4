#pragma once
// The hat earned by three won runs (the bonus layer's unlock bar): taken for
// a rewarded video ("GetItemAfterWin"), free in the very first run, or
// refused with the ignore button, which fades in after 1 s and answers once
// the fade ends, so the offer is seen before it can be refused. Taking it
// grants and wears it (ItemCatalog::Grant) and closes 0.75 s later; either
// way the unlock bar then aims at another hat not owned (a refused one is
// kept when it is the only one left). Panel id 20.

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"
#include "game/screens/ItemPicture.h"
#include "game/screens/RewardedRequest.h"
#include "game/ui/UIPanel.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine

namespace ovorun {

class PopupUnlockProgress : public UIPanel {
public:
    static constexpr float kIgnoreDelay = 1.0f;
    static constexpr float kIgnoreFadeSeconds = 1.3f;
    static constexpr float kCloseAfterClaimSeconds = 0.75f;

    static inline engine::Ref<PopupUnlockProgress> Instance;
    // Null when the panel cannot be made (logged).
    static PopupUnlockProgress* Show();

    // ---- Template data ----
    ItemPicture spriteShow;
    engine::Ref<engine::GameObject> ownedFx;
    engine::Ref<engine::Text> hatName;
    engine::Ref<engine::GameObject> defaultUI, firstTimeUI;
    engine::Ref<engine::Button> ClaimButton, ignoreButton;
    engine::Ref<engine::CanvasGroup> ignoreGroup;  // the ignore button's fade

    int randomSpriteItemReward = -1;
    RewardedRequest adsShowing;

    // "CROWN Hat": the display name upper-cased, then " Hat".
    static std::string HatTitle(int hat);

    UI_PANEL GetID() const override { return UI_PANEL::PopupUnlockProgress; }
    void Awake() override;
    void OnAppear(float dismissTimer = 0.0f) override;
    void OnDisappear() override;

    void Init();
    void ClaimItemAds();
    void OnCompleteAds(int value);
    void CloseAndLoadNewItem();

private:
    engine::Routine RevealIgnore();
    engine::Routine FinishClaim();
    bool FirstPlay() const;

    bool granted_ = false;  // this showing's hat has been given
};

}  // namespace ovorun
