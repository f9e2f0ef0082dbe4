// The pre-fight upgrades of the Evolve state: size and damage, three steps
// each, bought with coins or by a rewarded video when the coins fall short.
// Both kinds share every step through one table (UpgradeKind by EvolveMode);
// only the growth they give the creature differs. Coins are spent and saved at
// once; the upgrades themselves live on the runner, which the next level
// rebuilds.

#include <fmt/format.h>

#include <algorithm>

#include "engine/object/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/GameManager.h"
#include "game/core/Wallet.h"
#include "game/feedback/AudioAssistant.h"
#include "game/feedback/PvVibrate.h"
#include "game/flow/GameController.h"
#include "game/player/CharacterEvolve.h"
#include "game/player/PlayerController.h"
#include "game/screens/PlayScreen.h"
#include "game/screens/ScreenElements.h"

namespace ovorun {

using screens::SetShown;

namespace {

constexpr const char* kWatchAdsText = "Watch Ads";
// The PlayerEvolve payloads the camera and the runner react to.
constexpr int kSizeEvolvePayload = 4;
constexpr int kDamageEvolvePayload = 2;

PlayScreen::EvolveMode Other(PlayScreen::EvolveMode mode) {
    return mode == PlayScreen::EvolveMode::Size ? PlayScreen::EvolveMode::Damage : PlayScreen::EvolveMode::Size;
}

void SetText(const engine::Ref<engine::Text>& label, std::string_view text) {
    if (engine::Text* t = label.get()) t->SetText(text);
}

void SetGainLabel(PlayScreen::UpgradeKind& kind, int step) {
    SetText(kind.powerText, fmt::format("+{}", PlayScreen::_powerTier[static_cast<size_t>(step)]));
}

}  // namespace

void PlayScreen::WireUpgradeButtons() {
    if (engine::Button* button = upgrade.Of(EvolveMode::Size).button.get())
        button->onClick.AddListener(engine::Bind<&PlayScreen::EvolveSizeByCoin>(this));
    if (engine::Button* button = upgrade.Of(EvolveMode::Damage).button.get())
        button->onClick.AddListener(engine::Bind<&PlayScreen::EvolveDamageByCoin>(this));
}

void PlayScreen::ResetUpgrades() {
    for (UpgradeKind& kind : upgrade.kinds) {
        kind.times = 0;
        kind.coinNeed = _involveCoinTier[0];
        if (engine::Text* text = kind.priceText.get()) text->SetNumber(kind.coinNeed);
        SetGainLabel(kind, 0);
        if (engine::Button* button = kind.button.get()) button->interactable = true;
        SetShown(kind.maxBadge, false);
    }
    upgrade.ads.Reset();
    upgrade.evolveMode = EvolveMode::Size;
    powerBar_.Kill();
    if (engine::Slider* bar = upgrade.slider.get()) bar->SetValueWithoutNotify(0.0f);
}

void PlayScreen::OpenUpgrades() {
    for (size_t i = 0; i < upgrade.kinds.size(); ++i) {
        UpgradeKind& kind = upgrade.kinds[i];
        SetGainLabel(kind, 0);
        kind.coinNeed = _involveCoinTier[0];
        SetShown(kind.maxBadge, false);
        RefreshUpgradeFace(static_cast<EvolveMode>(i));
    }
    // The creature shows off its evolution first; the offer follows.
    Invoke("ShowUpgradeLayer", kUpgradeLayerDelay, [this] {
        SetShown(upgrade.upgradeLayer, true);
        FindSceneReferences();
        if (engine::Slider* bar = upgrade.slider.get(); bar && player) {
            // Room for every upgrade, and for the boss's advice when it asks for more.
            const float power = player->GetPlayerPower();
            int allUpgrades = 0;
            for (int gain : _powerTier) allUpgrades += 2 * gain;
            bar->maxValue = std::max({1.0f, power + static_cast<float>(allUpgrades),
                                      static_cast<float>(player->recommendPower)});
        }
        TweenPowerBar(kPowerBarOpenSeconds);
    });
}

void PlayScreen::RefreshUpgradeFace(EvolveMode mode) {
    UpgradeKind& kind = upgrade.Of(mode);
    const bool byVideo = Wallet::Money() < kind.coinNeed;
    SetShown(kind.adsIcon, byVideo);
    SetShown(kind.coinIcon, !byVideo);
    if (engine::Text* text = kind.priceText.get()) {
        if (byVideo)
            text->SetText(kWatchAdsText);
        else
            text->SetNumber(kind.coinNeed);
    }
}

void PlayScreen::MaxOutUpgrade(EvolveMode mode) {
    UpgradeKind& kind = upgrade.Of(mode);
    if (engine::Button* button = kind.button.get()) button->interactable = false;
    SetText(kind.priceText, "");
    SetText(kind.powerText, "");
    SetShown(kind.maxBadge, true);
    SetShown(kind.adsIcon, false);
    SetShown(kind.coinIcon, false);
}

void PlayScreen::TweenPowerBar(float seconds) {
    engine::Slider* bar = upgrade.slider.get();
    const PlayerController* runner = player.get();
    if (!bar || !runner) return;
    powerBar_.Kill();
    const engine::Ref<engine::Slider> barRef(bar);
    powerBar_ = engine::Tweens::To<float>(
                    [barRef] { return barRef ? barRef->value() : 0.0f; },
                    [barRef](float value) {
                        if (engine::Slider* b = barRef.get()) b->SetValueWithoutNotify(value);
                    },
                    runner->GetPlayerPower(), seconds)
                    .SetTarget(*bar);
}

void PlayScreen::EvolveByCoin(EvolveMode mode) {
    // The layer stays up for a moment while the fight begins: no purchase then.
    if (GameController::CurrentState != GameState::Evolve) return;
    upgrade.evolveMode = mode;
    UpgradeKind& kind = upgrade.Of(mode);
    if (kind.times >= kUpgradeSteps) return;
    if (!Wallet::SpendMoney(kind.coinNeed, SaveNow::Yes)) {
        WatchAds();
        return;
    }
    AudioAssistant::Shot(TYPE_SOUND::BUTTON);
    Evolve(mode);
    if (GameManager* gm = GameManager::Instance()) gm->Data.User.upgradeTimeInSession += 1.0f;
}

void PlayScreen::WatchAds() {
    AudioAssistant::Shot(TYPE_SOUND::BUTTON);
    upgrade.ads.Offer(*this, engine::Bind<&PlayScreen::OnCompleteAds>(this),
                      fmt::format("EvolvePlayerAds {}", static_cast<int>(upgrade.evolveMode)),
                      "WatchAdsToEvolve");
}

void PlayScreen::OnCompleteAds(int /*value*/) {
    upgrade.ads.Done();
    // A video that pays after the fight began, or for a kind already maxed, buys nothing.
    if (GameController::CurrentState != GameState::Evolve) return;
    if (upgrade.Of(upgrade.evolveMode).times >= kUpgradeSteps) return;
    Evolve(upgrade.evolveMode);
    PvVibrate::Haptic(HapticTypes::SoftImpact);
}

void PlayScreen::Evolve(EvolveMode mode) {
    UpgradeKind& kind = upgrade.Of(mode);
    const int step = kind.times++;
    FindSceneReferences();
    PlayerController* runner = player.get();
    CharacterEvolve* growth = runner ? runner->characterEvolve.get() : nullptr;
    if (mode == EvolveMode::Size) {
        if (growth) growth->ScaleAll();
    } else {
        switch (step) {
            case 0:
                if (runner) {
                    engine::Transform& body = runner->transform();
                    engine::DOLocalMoveY(body, body.localPosition().y * kFirstDamageLift, kFirstDamageLiftSeconds);
                }
                if (growth) growth->ScaleLeg();
                break;
            case 1:
                if (growth) growth->ScaleArm();
                break;
            default:
                if (growth) growth->ScaleBody();
                break;
        }
        if (runner) runner->attackDamage += 1;
    }
    // The gain is the price paid, in hundreds: 200 → 2, 500 → 5, 1000 → 10.
    if (runner) runner->UpgradePlayerPower(kind.coinNeed / 100);
    PostEvent(this, GameEvent::PlayerEvolve,
              EventParam(mode == EvolveMode::Size ? kSizeEvolvePayload : kDamageEvolvePayload));
    TweenPowerBar(kPowerBarSeconds);
    UpdateCoinToUIInstant();

    const EvolveMode other = Other(mode);
    if (kind.times < kUpgradeSteps) {
        kind.coinNeed = _involveCoinTier[static_cast<size_t>(kind.times)];
        SetGainLabel(kind, kind.times);
        // Coins just spent may put the other kind out of reach.
        if (upgrade.Of(other).times < kUpgradeSteps) RefreshUpgradeFace(other);
        RefreshUpgradeFace(mode);
        return;
    }
    MaxOutUpgrade(mode);
    if (upgrade.Of(other).times < kUpgradeSteps)
        RefreshUpgradeFace(other);
    else
        MaxOutUpgrade(other);
}

}  // namespace ovorun
