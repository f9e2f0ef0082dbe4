#pragma once
// The close of a won run on the play screen: the coins the boss landed on in
// the bonus zone, claimed as they are ("ClaimBtn") or multiplied by a swinging
// needle through a rewarded video ("ClaimAdsBtn"). The needle's zones give 2,
// 3 or 5 by its x position. Inside it, the unlock bar (UnlockItemLayer) takes
// its step once any item picked up on the road has been offered.
//
// A claim pays once: whichever comes first (the plain claim, the video's
// reward) pays and saves, and every later press or late reward pays nothing.
// A video that never pays (failed, abandoned) gives the buttons and the needle
// back when its 3-second guard runs out, so the player can still claim.
// Up to level 3 the multiplied claim is free and there is no ad badge and no
// delay on the plain claim. Lives on the play screen's bonus element; the play
// screen shows that element 1.25 s after Win.

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"
#include "game/screens/RewardedRequest.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace ovorun {

class ButtonDelayer;
class PlayScreen;
class UnlockItemLayer;

class BonusLayer : public engine::Component {
public:
    static constexpr float kNeedleRange = 250.0f;  // anchored x from -250 to 250
    static constexpr float kNeedleY = -190.0f;
    static constexpr float kNeedleSeconds = 1.0f;   // one sweep
    static constexpr float kClaimDelay = 0.3f;      // plain claim → BackToMain
    static constexpr float kAdsClaimDelay = 1.0f;   // multiplied claim → BackToMain
    static constexpr int kFreeMultiplierLevel = 3;  // up to this level the multiplier needs no video

    // The multiplier under the needle at anchored x: 2 outside ±156, 3 outside ±63, else 5.
    static int MultiplierAt(float x);

    // ---- Template data ----
    engine::Ref<PlayScreen> screen;
    engine::Ref<engine::Button> ClaimBtn, ClaimAdsBtn;
    engine::Ref<engine::GameObject> unlockItemLayer;  // shown unless every hat is owned
    engine::Ref<UnlockItemLayer> unlockItem;          // enabled to take the bar's step
    engine::Ref<engine::GameObject> adsIndicator;     // the video badge on ClaimAdsBtn
    engine::Ref<ButtonDelayer> buttonDelayer;         // holds the plain claim back a moment
    engine::Ref<engine::RectTransform> indicator;     // the needle
    engine::Ref<engine::Text> moneyText, claimBtnText, claimNormalText;

    // ---- State ----
    bool isAdsBonusShow = false;
    engine::Tween tween;  // the needle, made once and paused / resumed
    bool animateIndicator = false;
    int moneyCollected = 0;
    bool isShowing = false;
    int goldMultiplier = 2;
    int finalMultiplier = 1;
    bool gotReward = false;
    RewardedRequest ads;  // adsShowing

    void Claim();
    void ClaimAds();
    void OnCompleteAds(int value);
    void BackToMain();
    void UpdateMultiplier(float x);
    // Enables the unlock component (it takes its step); the new-item offer calls it when it closes.
    void EnableUnlockItem();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetButtonsInteractable(bool interactable);
    // Locks the claim, freezes the needle (and with it the multiplier to pay).
    void LockForVideo();
    // The video never paid: the player may claim again.
    void OnVideoLost();
    void Pay(int coins, float backDelay);

    int pendingMultiplier_ = 2;  // frozen with the needle when the video was asked for
    float needleX_ = 0.0f;
    int shownAmount_ = -1;  // what the texts say
};

}  // namespace ovorun
