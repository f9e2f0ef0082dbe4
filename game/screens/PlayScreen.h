#pragma once
// The one screen of a level, from the pre-run view to the end of the run. Its
// content follows the game state: level labels and the pre-run buttons in
// PrePlay, the progress bar and power popups on the road, the break-egg hint,
// the fight's hit-point bars, the game-over layer with restart and continue,
// the bonus-coin layer after a win and the power summary with the next-level
// (or treasure-room) button. It owns the drag control that steers the runner,
// and while it exists it is the HUD the runner, the boss and the bonus zone
// talk to (PlayerHud, BossHud, BonusHud engine services).
//
// The panel manager creates it once and keeps it for the whole run; it re-reads
// the gameplay scene (player, map, camera director) at every PrePlay, because
// each level rebuilds that scene. Other screens reach it through Instance.
//
// The implementation is split by concern:
//   PlayScreen.cpp         show, creation, Init, state changes, progress bar
//   PlayScreenEvents.cpp   game-event handlers, coin count-up, shop badge
//   PlayScreenActions.cpp  buttons: play, fight, reload, continue, egg island,
//                          shop, settings, chest room
//   PlayScreenUpgrades.cpp the pre-fight size and damage upgrades
// The bonus claim after a win is the BonusLayer's, on the bonus coin layer.
//   PlayScreenHud.cpp      the HUD seams (hit points, gauges, part icons, labels)

#include <array>
#include <cstddef>
#include <string_view>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "game/core/EventParam.h"
#include "game/level/bonus/BonusHud.h"
#include "game/level/boss/BossHud.h"
#include "game/player/PlayerHud.h"
#include "game/screens/RewardedRequest.h"
#include "game/ui/UIPanel.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace ovorun {

class BonusLayer;
class CameraSwitch;
class Map;
class PlayerController;
class ShowSprite;

class PlayScreen final : public UIPanel, public PlayerHud, public BossHud, public BonusHud {
public:
    // Axis units per pixel of horizontal drag on the "Horizontal" axis the runner steers by.
    static constexpr float kDragSensitivity = 0.05f;
    // Both hit-point bars at the start of a level, and their full value.
    static constexpr int kStartHp = 30;
    // The shop badge: the next missing hat f is affordable from 5250 + 1750 × f coins.
    static constexpr int kBadgeBaseCoins = 5250;
    static constexpr int kBadgeCoinsPerHat = 1750;
    static constexpr float kProgressSeconds = 0.3f;
    static constexpr float kCoinCountUpSeconds = 1.0f;
    static constexpr float kHpSeconds = 0.25f;
    static constexpr float kLevelFadeSeconds = 0.75f;
    static constexpr float kPowerPopupSeconds = 1.0f;
    static constexpr float kBonusLayerDelay = 1.25f;
    static constexpr float kBreakEggCleanupDelay = 2.0f;
    static constexpr float kFailedFadeSeconds = 1.0f;
    static constexpr float kFailedWaitSeconds = 1.3f;

    // The live screen: set by Show, cleared by OnDisappear.
    static inline engine::Ref<PlayScreen> Instance;
    // Asks the panel manager for the screen and shows it; null (logged by the
    // manager) when the screen has no template.
    static PlayScreen* Show();

    // ---- Elements, wired by the template ----
    struct PreRun {
        // Covers the lower play area: a tap there starts the run. The side buttons are its children.
        engine::Ref<engine::Button> tapToPlay;
        engine::Ref<engine::GameObject> tapToPlayTextLayer;
        engine::Ref<engine::Button> startGameBtn, chestRoomBtn;
        engine::Ref<engine::Button> shop, setting, giftBtn, wheelBtn;
        engine::Ref<engine::Button> goToIslandBtn, exitViewEgg;
        // The pre-run layer over the road (holds tapToPlay); hidden while the egg island is viewed.
        engine::Ref<engine::GameObject> overlay;
        engine::Ref<engine::GameObject> keyLayer;
        engine::Ref<engine::GameObject> notificationShop;  // badge on the shop button
    } preRun;
    struct Labels {
        engine::Ref<engine::Text> levelText;
        engine::Ref<engine::CanvasGroup> level;  // levelText's alpha group, taken when first active
        engine::Ref<engine::Text> currentLevel, nextLevel, recommendPower;
    } labels;
    struct Coins {
        engine::Ref<engine::GameObject> coinLayer;
        engine::Ref<engine::Text> coinTextLayer;
        int coinCollected = 0;  // the run's bonus coins, set by the bonus zone
        engine::Ref<engine::Text> coinCollectedText;
    } coins;
    struct Run {
        engine::Ref<engine::Slider> processSlider;  // 0..100 along the road
        engine::Ref<engine::Button> shieldBtn, magnetBtn;
        engine::Ref<engine::Text> increasePowerText, decreasePowerText;
        engine::Ref<engine::GameObject> tapToBreakEggTextLayer;
    } run;
    struct Fight {
        engine::Ref<engine::GameObject> fightLayer, tapToFightTextLayer;
        engine::Ref<engine::Slider> playerHpSlider, enemyHpSlider;
        // Flashed over a bar when its hit points change.
        engine::Ref<engine::Image> playerHpShine, enemyHpShine;
        engine::Ref<engine::Slider> lastShotSlider;  // 0..100
        engine::Ref<engine::GameObject> lastTouchText;
    } fight;
    // The pre-fight upgrades: up to three of each kind, each bought with coins or,
    // when they do not suffice, by a rewarded video (PlayScreenUpgrades.cpp).
    enum class EvolveMode : int { Size = 0, Damage = 1 };
    static constexpr int kUpgradeSteps = 3;
    static constexpr std::array<int, kUpgradeSteps> _involveCoinTier{200, 500, 1000};
    static constexpr std::array<int, kUpgradeSteps> _powerTier{2, 5, 10};
    static constexpr float kUpgradeLayerDelay = 1.75f;
    static constexpr float kPowerBarOpenSeconds = 1.5f;
    static constexpr float kPowerBarSeconds = 1.0f;
    static constexpr float kFirstDamageLift = 1.15f;  // the creature stands taller on its grown legs
    static constexpr float kFirstDamageLiftSeconds = 0.3f;
    // One kind of upgrade: its button face and its count in this run.
    struct UpgradeKind {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::GameObject> adsIcon, coinIcon, maxBadge;
        engine::Ref<engine::Text> priceText;  // the price, or "Watch Ads"
        engine::Ref<engine::Text> powerText;  // "+2", "+5", "+10"
        int times = 0;                        // involveSizeTime / involveDamageTime
        int coinNeed = _involveCoinTier[0];   // coinNeedToEvolveSize / coinNeedToEvolveDamage
    };
    struct Upgrade {
        // Opened on Evolve, closed when the fight starts; the fight button stands on it.
        engine::Ref<engine::GameObject> upgradeLayer;
        engine::Ref<engine::Button> fightBtn;
        std::array<UpgradeKind, 2> kinds;  // by EvolveMode: size, damage
        engine::Ref<engine::Slider> slider;  // the power bar
        engine::Ref<engine::Text> slideValueText;
        EvolveMode evolveMode = EvolveMode::Size;  // the kind a pending video pays
        RewardedRequest ads;                       // adsShowing
        UpgradeKind& Of(EvolveMode mode) { return kinds[static_cast<size_t>(mode)]; }
    } upgrade;
    struct PowerSummary {
        engine::Ref<engine::GameObject> showPowerLayer;
        engine::Ref<engine::Text> totalPowerText, handPowerText, legPowerText, bodyPowerText, headPowerText;
        engine::Ref<ShowSprite> showSprite;
    } power;
    struct RunEnd {
        engine::Ref<engine::GameObject> gameOverLayer;
        engine::Ref<engine::Button> restartBtn, continueBtn;
        engine::Ref<engine::CanvasGroup> failed;  // fades in over the game-over layer before a restart
        engine::Ref<engine::GameObject> bonusCoinLayer;  // carries the BonusLayer
        engine::Ref<engine::Button> ClaimBtn;
        engine::Ref<BonusLayer> bonusLayer;
    } runEnd;

    // ---- Found in the gameplay scene at every PrePlay ----
    engine::Ref<PlayerController> player;
    engine::Ref<engine::Transform> playerWrapper;
    engine::Ref<Map> mapLevel;

    // This run began as the very first play (the flag itself is cleared at Win,
    // before the end-of-run screens ask for it).
    bool firstPlayRun = false;

    // Once per app run: the egg island's interstitial, and the shop's (the shop popup reads and sets it).
    bool adsViewEggsInSession = false;
    bool adsCloseShopInSession = false;

    UI_PANEL GetID() const override { return UI_PANEL::PlayScreen; }
    void OnAppear(float dismissTimer = 0.0f) override;
    void OnDisappear() override;

    // Re-initialises the screen for a new level (first activation and every PrePlay).
    void Init();

    // Counts the coin text up from `start` to `end` over 1 s, then shows Money.
    void UpdateCoinToUI(int start, int end);
    void UpdateCoinToUIInstant();
    void CheckNotificationShop();

    // ---- Buttons (PlayScreenActions.cpp) ----
    void Play();
    void Fight();
    void OpenShop();
    void OpenSetting();
    void OpenChestScreen();
    // Enters (isOut false) or leaves (true) the egg island.
    void GoToViewEggAds(bool isOut);
    // Restart (isFailed) or the next level.
    void Reload(bool isFailed);
    void WatchAdsContinue();
    // The continue reward: back onto the road.
    void ContinueActive(int value);
    // After the claim: the runner closes the run (power summary, next level).
    void BackToMain();

    // ---- Upgrades (PlayScreenUpgrades.cpp) ----
    void EvolveSizeByCoin() { EvolveByCoin(EvolveMode::Size); }
    void EvolveDamageByCoin() { EvolveByCoin(EvolveMode::Damage); }
    void WatchAds();
    void OnCompleteAds(int value);
    void EvolveSize() { Evolve(EvolveMode::Size); }
    void EvolveDamage() { Evolve(EvolveMode::Damage); }

    // ---- HUD seams (PlayScreenHud.cpp) ----
    void ShowKeyLayer() override;
    void SetPartSprite(PlayerHud::Part part, int type) override;
    void UpdatePlayerHp(int playerHp) override;
    void SetPowerLabels(std::string_view body, std::string_view hands, std::string_view legs,
                        std::string_view head) override;
    void UpdateEnemyHp(int enemyHp) override;
    void ShowLastShotGauge(bool visible) override;
    void SetLastShotGauge(float value) override;
    void ShowLastTouchPrompt(bool visible) override;
    void SetCoinCollected(int collected) override;
    // The camera director calls it once the last view has settled after a win.
    void ShowPowerLayer();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // PlayScreen.cpp
    void FindSceneReferences();
    void RefreshRecommendPower();
    void OnStateChanged(const EventParam& param);
    void EnterPlay();
    void EnterWin();
    void EnterTransition();
    void UpdateProgress(float dt);
    void ProvideHud(bool provide);
    void WireButtons();

    // PlayScreenUpgrades.cpp
    void EvolveByCoin(EvolveMode mode);
    void Evolve(EvolveMode mode);
    void ResetUpgrades();
    void OpenUpgrades();
    void RefreshUpgradeFace(EvolveMode mode);
    void MaxOutUpgrade(EvolveMode mode);
    void TweenPowerBar(float seconds);
    void WireUpgradeButtons();

    // PlayScreenEvents.cpp
    void OnClaimCoin(const EventParam& param);
    void GotoBreakEggHandler(const EventParam& param);
    void PassingPortHandler(const EventParam& param);
    void PlayerDamagedHandler(const EventParam& param);
    void GameOverHandler(const EventParam& param);
    void ListenToGame(bool listen);
    void SetCoinText(int value);

    // PlayScreenActions.cpp
    void OnStartGameClicked() { Reload(false); }
    void OnRestartClicked() { Reload(true); }
    void OnGoToIslandClicked() { GoToViewEggAds(false); }
    void OnExitViewEggClicked() { GoToViewEggAds(true); }
    void GotoViewEgg();
    engine::Routine ReloadSequence(bool isFailed);

    // A hit-point bar easing to its new value with a fading highlight, stepped in
    // Update: hits come many times a fight, and a tween per hit would allocate.
    struct HpBarMotion {
        float from = 0.0f, to = 0.0f, elapsed = 0.0f;
        float shine = 0.0f;  // the highlight's alpha
        bool moving = false;
    };

    // PlayScreenHud.cpp
    void SetHpBar(const engine::Ref<engine::Slider>& bar, HpBarMotion& motion, int hp);
    void StepHpBar(const engine::Ref<engine::Slider>& bar, const engine::Ref<engine::Image>& shine,
                   HpBarMotion& motion, float dt);
    void ResetHpBar(const engine::Ref<engine::Slider>& bar, const engine::Ref<engine::Image>& shine,
                    HpBarMotion& motion, float value);

    engine::Ref<CameraSwitch> cameraSwitch_;
    engine::Tween levelFade_;
    engine::Tween coinCountUp_;
    engine::Tween powerBar_;
    float coinCountValue_ = 0.0f;  // the count-up's current value
    HpBarMotion playerHpMotion_, enemyHpMotion_;
    int shownRecommendPower_ = -1;  // what the label says, so it is rewritten only on a change
    bool listening_ = false;
    bool hudProvided_ = false;
    bool reloading_ = false;  // a reload is on its way: the buttons that start one wait for the next level
};

}  // namespace ovorun
