// What the screen does on the run's events: coins, gate power, damage, the
// break-egg clean-up and the game over; the coin counter and the shop badge.

#include "game/screens/PlayScreen.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Color.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/GameManager.h"
#include "game/core/Wallet.h"
#include "game/screens/ScreenElements.h"

namespace ovorun {

using screens::SetShown;

namespace {

constexpr engine::Color kGainColor = engine::Color::FromBytes(88, 220, 72);
constexpr engine::Color kLossColor = engine::Color::FromBytes(236, 64, 72);

// Shows `text` with `value` in `color`, hidden again after `seconds` (a new
// popup restarts the wait).
void PopUp(PlayScreen& screen, const engine::Ref<engine::Text>& label, std::string_view timerName,
           engine::Color color, float seconds) {
    // The label may be missing, and then no timer is started. The handlers above this call fetch
    // the label separately for the same reason.
    engine::Text* text = label.get();
    if (!text) return;
    text->color = color;
    text->gameObject().SetActive(true);
    // Without the cancel, the timer of an earlier popup would hide this one too soon. Gains and
    // losses pass different timer names, so neither cuts the other short.
    screen.CancelInvoke(timerName);
    screen.Invoke(timerName, seconds, [label] { SetShown(label, false); });
}

}  // namespace

// Registers or removes the whole set of handlers in one go. Both directions read the same table,
// so a handler added there is also removed on the way out.
void PlayScreen::ListenToGame(bool listen) {
    struct Listener {
        GameEvent id;
        EventCallback callback;
    };
    const Listener listeners[] = {
        {GameEvent::TransitionState, engine::Bind<&PlayScreen::OnStateChanged>(this)},
        {GameEvent::ClaimCoin, engine::Bind<&PlayScreen::OnClaimCoin>(this)},
        {GameEvent::GotoBreakEgg, engine::Bind<&PlayScreen::GotoBreakEggHandler>(this)},
        {GameEvent::PassingPort, engine::Bind<&PlayScreen::PassingPortHandler>(this)},
        {GameEvent::PlayerDamaged, engine::Bind<&PlayScreen::PlayerDamagedHandler>(this)},
        {GameEvent::GameOver, engine::Bind<&PlayScreen::GameOverHandler>(this)},
    };
    // A repeated call with the same value does nothing, so no handler is registered twice and an
    // event never runs one of them twice.
    if (listen == listening_) return;
    listening_ = listen;
    for (const Listener& l : listeners) {
        if (listen)
            RegisterListener(this, l.id, l.callback);
        else
            RemoveListener(this, l.id, l.callback);
    }
}

void PlayScreen::OnClaimCoin(const EventParam&) {
    // A coin on the road is saved with the next save, not one by one.
    Wallet::AddMoney(1, SaveNow::No);
    SetCoinText(Wallet::Money());
    CheckNotificationShop();
}

void PlayScreen::PassingPortHandler(const EventParam& param) {
    // Only the first component of the payload is shown; a payload of another type shows "+ 0".
    const int gained = param.IsIntVector3() ? param.AsIntVector3().first : 0;
    if (engine::Text* text = run.increasePowerText.get()) text->SetText(fmt::format("+ {}", gained));
    PopUp(*this, run.increasePowerText, "HideIncreasePower", kGainColor, kPowerPopupSeconds);
}

void PlayScreen::PlayerDamagedHandler(const EventParam& param) {
    const int lost = param.IsInt() ? param.AsInt() : 0;
    // The loss is widened before it is negated, so even the lowest int has a valid opposite. A
    // loss of 7 shows as -7.
    if (engine::Text* text = run.decreasePowerText.get()) text->SetNumber(-static_cast<int64_t>(lost));
    PopUp(*this, run.decreasePowerText, "HideDecreasePower", kLossColor, kPowerPopupSeconds);
}

void PlayScreen::GotoBreakEggHandler(const EventParam&) {
    Invoke("HideBonusLeftovers", kBreakEggCleanupDelay, [this] {
        SetShown(runEnd.bonusCoinLayer, false);
        SetShown(fight.lastShotSlider, false);
        SetShown(fight.lastTouchText, false);
    });
}

void PlayScreen::GameOverHandler(const EventParam& param) {
    // The payload is the runner's hit points: only a death on the road can be revived.
    const int hpLeft = param.IsInt() ? param.AsInt() : 0;
    // Set both ways on each game over, so a button shown by an earlier one does not linger: 12
    // points left shows it, 0 or a payload that is not an int hides it.
    SetShown(runEnd.continueBtn, hpLeft > 0);
}

void PlayScreen::SetCoinText(int value) {
    if (engine::Text* text = coins.coinTextLayer.get()) text->SetNumber(value);
}

// Any running count-up is killed first, because two tweens would write coinCountValue_ and the
// label in turn. The start value is set before the tween is built, since the tween's getter reads
// it from there. From 100 to 200, a quarter of a second in, the ease gives 0.125, so the value is
// 112.5 and the label shows 113.
void PlayScreen::UpdateCoinToUI(int start, int end) {
    coinCountUp_.Kill();
    coinCountValue_ = static_cast<float>(start);
    SetCoinText(start);
    coinCountUp_ = engine::Tweens::To<float>([this] { return coinCountValue_; },
                                             [this](float value) {
                                                 coinCountValue_ = value;
                                                 SetCoinText(static_cast<int>(std::lround(value)));
                                             },
                                             static_cast<float>(end), kCoinCountUpSeconds)
                       .SetTarget(*this)
                       .SetEase(engine::Ease::InOutQuad)
                       .OnComplete([this] {
                           // Ends on the wallet rather than on `end`, so coins credited while the
                           // count was running are included, and rounding in the float cannot
                           // leave a wrong total.
                           SetCoinText(Wallet::Money());
                           CheckNotificationShop();
                       });
}

void PlayScreen::UpdateCoinToUIInstant() {
    // A count-up left running would overwrite the total on its next step.
    coinCountUp_.Kill();
    SetCoinText(Wallet::Money());
    CheckNotificationShop();
}

// Looks for the lowest hat index not owned. The threshold grows with the index, so if that hat is
// out of reach, every later missing one is too. With hats 0, 1 and 3 owned, hat 2 is the first
// missing and the badge needs 5250 + 2 × 1750 = 8750 coins; with none owned it needs 5250. Without
// a GameManager the badge stays as it was.
void PlayScreen::CheckNotificationShop() {
    const GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const std::vector<int>& owned = gm->Data.User.HatOwned;
    int firstMissing = -1;
    for (int hat = 0; hat < GameManager::NumberOfHat; ++hat) {
        if (std::find(owned.begin(), owned.end(), hat) == owned.end()) {
            firstMissing = hat;
            break;
        }
    }
    // Every hat owned: nothing left to point at.
    const bool affordable =
        firstMissing >= 0 && Wallet::Money() >= kBadgeBaseCoins + kBadgeCoinsPerHat * firstMissing;
    // Also hides the badge again, so this has to run after money is spent as well as after it is
    // earned.
    SetShown(preRun.notificationShop, affordable);
}

}  // namespace ovorun
