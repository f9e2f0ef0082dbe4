// Showing the screen, its creation, the per-level Init, the state table and
// the progress bar. The screen outlives every gameplay scene, so it holds the
// scene's objects only through weak handles and finds them again at each
// PrePlay; everything it shows is re-set there too, whatever the last level left.

#include "game/screens/PlayScreen.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/input/TouchAxisControl.h"
#include "engine/log/Log.h"
#include "engine/math/Math.h"
#include "engine/object/FindObjects.h"
#include "engine/object/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraSwitch.h"
#include "game/core/GameManager.h"
#include "game/core/Wallet.h"
#include "game/flow/GameController.h"
#include "game/level/map/Map.h"
#include "game/player/PlayerController.h"
#include "game/screens/ScreenElements.h"
#include "game/ui/CanvasGroupTweens.h"
#include "game/ui/GUIManager.h"

namespace ovorun {

using screens::SetShown;

// Returns null when there is no panel manager or the manager yields no panel, so callers must
// check. Instance is set before OnAppear, so code reached from there already finds the live
// screen.
PlayScreen* PlayScreen::Show() {
    if (!GUIManager::HasInstance()) {
        engine::Log::Warning("[PlayScreen] There is no panel manager, so the play screen is not shown.");
        return nullptr;
    }
    PlayScreen* screen = GUIManager::Instance()->NewPanelAs<PlayScreen>(UI_PANEL::PlayScreen);
    if (!screen) return nullptr;
    Instance = screen;
    screen->gameObject().SetActive(true);
    screen->OnAppear();
    return screen;
}

void PlayScreen::OnAppear(float /*dismissTimer*/) {
    UIPanel::OnAppear(0.0f);
    SetCoinText(Wallet::Money());
    CheckNotificationShop();
}

void PlayScreen::OnDisappear() {
    UIPanel::OnDisappear();
    Instance = nullptr;
}

void PlayScreen::Awake() {
    // The runner steers by dragging anywhere the interface leaves free; a press
    // on a button belongs to the interface and never reaches this control.
    gameObject().AddComponent<engine::TouchAxisControl>("Horizontal", kDragSensitivity);
    // Paired with the call in OnDestroy, as is ProvideHud below: the screen listens and serves as
    // HUD for its whole life, not just while it is shown.
    ListenToGame(true);
    WireButtons();
    ProvideHud(true);
}

void PlayScreen::Start() {
    if (engine::Text* text = labels.levelText.get()) {
        // The level label fades through a canvas group. One already on the template is reused,
        // otherwise one is added, so EnterPlay and Init have a group to work on whenever the label
        // exists.
        engine::CanvasGroup* group = text->gameObject().GetComponent<engine::CanvasGroup>();
        labels.level = group ? group : &text->gameObject().AddComponent<engine::CanvasGroup>();
    }
    if (engine::Button* button = preRun.goToIslandBtn.get())
        button->onClick.AddListener(engine::Bind<&PlayScreen::OnGoToIslandClicked>(this));
    if (engine::Button* button = preRun.exitViewEgg.get())
        button->onClick.AddListener(engine::Bind<&PlayScreen::OnExitViewEggClicked>(this));
    // Runs after the label's group is in place, because Init resets that group's alpha. The same
    // Init runs again at each PrePlay.
    Init();
}

void PlayScreen::OnDestroy() {
    ProvideHud(false);
    ListenToGame(false);
    // A newer screen may already have put itself here, and its handle must survive the end of this
    // one.
    if (Instance == this) Instance = nullptr;
}

// Pairs each button with its handler in one table, then attaches them in a loop. A button the
// template leaves empty is skipped, so a layout may omit some of them.
void PlayScreen::WireButtons() {
    struct Wiring {
        // Refers to the screen's own field instead of copying the handle. That is sound because
        // the table does not outlive this function.
        const engine::Ref<engine::Button>& button;
        engine::UIEvent<>::Listener listener;
    };
    const Wiring wirings[] = {
        {preRun.startGameBtn, engine::Bind<&PlayScreen::OnStartGameClicked>(this)},
        {runEnd.restartBtn, engine::Bind<&PlayScreen::OnRestartClicked>(this)},
        {preRun.tapToPlay, engine::Bind<&PlayScreen::Play>(this)},
        {preRun.shop, engine::Bind<&PlayScreen::OpenShop>(this)},
        {preRun.setting, engine::Bind<&PlayScreen::OpenSetting>(this)},
        {runEnd.continueBtn, engine::Bind<&PlayScreen::WatchAdsContinue>(this)},
        {preRun.chestRoomBtn, engine::Bind<&PlayScreen::OpenChestScreen>(this)},
        {upgrade.fightBtn, engine::Bind<&PlayScreen::Fight>(this)},
    };
    // The buttons are the screen's own children: the listeners go with them.
    for (const Wiring& w : wirings)
        if (engine::Button* button = w.button.get()) button->onClick.AddListener(w.listener);
    WireUpgradeButtons();
}

// Registers the screen under its three HUD interfaces, or withdraws it from them. The flag makes
// withdrawal do nothing if the screen was never registered or has already withdrawn.
void PlayScreen::ProvideHud(bool provide) {
    engine::Engine& engine = engine::Engine::Current();
    if (provide) {
        engine.Provide<PlayerHud>(this);
        engine.Provide<BossHud>(this);
        engine.Provide<BonusHud>(this);
        hudProvided_ = true;
        return;
    }
    if (!hudProvided_) return;
    hudProvided_ = false;
    // Only what is still ours: a newer screen may have taken a seam over.
    if (engine.Service<PlayerHud>() == static_cast<PlayerHud*>(this)) engine.Provide<PlayerHud>(nullptr);
    if (engine.Service<BossHud>() == static_cast<BossHud*>(this)) engine.Provide<BossHud>(nullptr);
    if (engine.Service<BonusHud>() == static_cast<BonusHud*>(this)) engine.Provide<BonusHud>(nullptr);
}

// Searches just for the handles that are empty, so repeated calls cost little once everything is
// found. When a scene goes, its weak handles read as empty and the next call picks up the new
// scene's objects.
void PlayScreen::FindSceneReferences() {
    if (!mapLevel) mapLevel = engine::FindObjectOfType<Map>();
    if (!player) {
        player = engine::FindObjectOfType<PlayerController>();
        engine::Transform* parent = player ? player->transform().parent() : nullptr;
        // Stays empty when the runner was not found or has no parent.
        playerWrapper = parent;
    }
    if (!cameraSwitch_) {
        cameraSwitch_ = engine::FindObjectOfType<CameraSwitch>();
        if (CameraSwitch* director = cameraSwitch_.get()) {
            // The director keeps this callback, so it captures a weak handle: a call made after
            // the screen is destroyed finds null and does nothing.
            const engine::Ref<PlayScreen> self(this);
            director->showPowerLayer = [self] {
                if (PlayScreen* screen = self.get()) screen->ShowPowerLayer();
            };
        }
    }
}

void PlayScreen::RefreshRecommendPower() {
    const PlayerController* runner = player.get();
    if (!runner) return;
    // Remembering the number lets Update compare it each frame and rebuild the text just when the
    // runner's value differs.
    shownRecommendPower_ = runner->recommendPower;
    if (engine::Text* text = labels.recommendPower.get())
        text->SetText(fmt::format("Recommend power: {}", shownRecommendPower_));
}

// Brings the whole screen back to its state before a run. It can follow any ending of the last
// level, so it must undo whatever the other state handlers show, hide or animate; an element newly
// shown by one of them needs its reset here too.
void PlayScreen::Init() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;  // the app is quitting
    const GameData::UserData& user = gm->Data.User;

    // The very first run keeps the template's choice: nothing to buy or spin yet.
    if (!user.firstTimePlay) {
        SetShown(preRun.shop, true);
        SetShown(preRun.goToIslandBtn, true);
        SetShown(preRun.keyLayer, true);
        SetShown(preRun.wheelBtn, true);
    }

    // Needed before RefreshRecommendPower below, which leaves the label alone when there is no
    // runner.
    FindSceneReferences();

    if (engine::Text* text = labels.currentLevel.get()) text->SetNumber(user.Level);
    // The two labels mark the ends of the stretch being played: at level 4 they read 4 and 5.
    if (engine::Text* text = labels.nextLevel.get()) text->SetNumber(user.Level + 1);
    SetCoinText(Wallet::Money());
    CheckNotificationShop();

    SetShown(runEnd.gameOverLayer, false);
    SetShown(power.showPowerLayer, false);
    SetShown(fight.fightLayer, false);
    SetShown(fight.tapToFightTextLayer, false);
    SetShown(runEnd.bonusCoinLayer, false);
    SetShown(run.processSlider, false);
    SetShown(run.shieldBtn, false);
    SetShown(run.magnetBtn, false);
    SetShown(preRun.tapToPlay, true);
    SetShown(coins.coinLayer, true);
    SetShown(preRun.tapToPlayTextLayer, true);

    // What the last level may have left behind.
    CancelInvoke();
    SetShown(run.increasePowerText, false);
    SetShown(run.decreasePowerText, false);
    SetShown(run.tapToBreakEggTextLayer, false);
    SetShown(upgrade.upgradeLayer, false);
    ResetUpgrades();
    // Set without notifying, so listeners on the slider do not take the reset for a change of
    // value.
    if (engine::Slider* bar = run.processSlider.get()) bar->SetValueWithoutNotify(0.0f);
    if (engine::CanvasGroup* fade = runEnd.failed.get()) {
        // A fade still running would write its own alpha over the zero on its next step.
        engine::Tweens::Kill(*fade);
        fade->SetAlpha(0.0f);
    }
    reloading_ = false;
    // Copied for the length of the run, so a later change to the saved flag does not alter what
    // this run counts as.
    firstPlayRun = user.firstTimePlay;
    // A new run's bonus is what its own bonus zone reports: the last run's is paid already.
    SetCoinCollected(0);

    ResetHpBar(fight.playerHpSlider, fight.playerHpShine, playerHpMotion_, kStartHp);
    ResetHpBar(fight.enemyHpSlider, fight.enemyHpShine, enemyHpMotion_, kStartHp);
    if (engine::Slider* bar = fight.lastShotSlider.get()) bar->SetValueWithoutNotify(0.0f);

    RefreshRecommendPower();

    // Stopped before the label is restored: a fade left from the last run would keep lowering the
    // alpha and, on completing, hide the label again.
    levelFade_.Kill();
    if (engine::CanvasGroup* group = labels.level.get()) group->SetAlpha(1.0f);
    if (engine::Text* text = labels.levelText.get()) {
        // The fade in EnterPlay ends by switching this object off, so full alpha alone would not
        // bring it back.
        text->gameObject().SetActive(true);
        text->SetText(fmt::format("Level {}", user.Level));
    }
    CheckNotificationShop();
}

// Maps each game state to the layers it shows and hides. Events that carry no state are ignored,
// and states not listed leave the screen as it is. Most cases also clear the hints of other states
// instead of relying on the order in which states arrive.
void PlayScreen::OnStateChanged(const EventParam& param) {
    if (!param.IsState()) return;
    switch (param.AsState()) {
        case GameState::PrePlay:
            Init();
            break;
        case GameState::Play:
            EnterPlay();
            break;
        case GameState::BreakEgg:
            SetShown(run.processSlider, false);
            SetShown(run.shieldBtn, false);
            SetShown(run.magnetBtn, false);
            SetShown(run.tapToBreakEggTextLayer, true);
            SetShown(preRun.tapToPlayTextLayer, false);
            SetShown(fight.tapToFightTextLayer, false);
            break;
        case GameState::Evolve:
            OpenUpgrades();
            SetShown(preRun.tapToPlayTextLayer, false);
            SetShown(run.tapToBreakEggTextLayer, false);
            SetShown(fight.tapToFightTextLayer, false);
            break;
        case GameState::Fighting:
            // Drops an opening that is still waiting before the layer is hidden; otherwise it
            // could run once the fight has begun.
            CancelInvoke("ShowUpgradeLayer");
            SetShown(upgrade.upgradeLayer, false);
            SetShown(fight.fightLayer, true);
            SetShown(fight.tapToFightTextLayer, true);
            SetShown(run.tapToBreakEggTextLayer, false);
            SetShown(preRun.tapToPlayTextLayer, false);
            break;
        case GameState::EndFight:
            SetShown(fight.fightLayer, false);
            SetShown(preRun.tapToPlayTextLayer, false);
            SetShown(run.tapToBreakEggTextLayer, false);
            SetShown(fight.tapToFightTextLayer, false);
            SetShown(fight.lastShotSlider, false);
            break;
        case GameState::GameOver:
            SetShown(runEnd.gameOverLayer, true);
            break;
        case GameState::Win:
            EnterWin();
            break;
        case GameState::Transition:
            EnterTransition();
            break;
        default:
            break;
    }
}

void PlayScreen::EnterPlay() {
    // Entering Play again replaces a fade still under way, so two never drive the same group.
    levelFade_.Kill();
    if (engine::CanvasGroup* group = labels.level.get()) {
        // Weak, because the fade can outlast the screen; its completion then does nothing.
        const engine::Ref<PlayScreen> self(this);
        levelFade_ =
            DOFade(*group, 0.0f, kLevelFadeSeconds).SetEase(engine::Ease::InOutQuad).OnComplete([self] {
                PlayScreen* screen = self.get();
                if (!screen) return;
                SetShown(screen->labels.levelText, false);
                // The label is already hidden at this point, so restoring the alpha is not seen,
                // and the next time it is switched on it is opaque.
                if (engine::CanvasGroup* g = screen->labels.level.get()) g->SetAlpha(1.0f);
            });
    }
    SetShown(runEnd.gameOverLayer, false);
    SetShown(run.processSlider, true);
    SetShown(run.shieldBtn, true);
    SetShown(run.magnetBtn, true);
    SetShown(preRun.tapToPlayTextLayer, false);
    SetShown(fight.tapToFightTextLayer, false);
    SetShown(run.tapToBreakEggTextLayer, false);
    // Whoever started the run (the button, a revive, a tool), the tap area must
    // not stay over the road: drags there steer.
    SetShown(preRun.tapToPlay, false);
}

void PlayScreen::EnterWin() {
    SetShown(fight.lastTouchText, false);
    // Delayed, so the win shows on its own first. Init cancels every pending call, so a level that
    // starts before the delay is over does not get the last one's bonus layer.
    Invoke("ShowBonusCoinLayer", kBonusLayerDelay, [this] { SetShown(runEnd.bonusCoinLayer, true); });
    // Exactly one of the two buttons is shown: a full set of keys offers the chest room in place
    // of the start button, and one key short keeps the start button.
    const bool chestRoom = Wallet::Keys() == Wallet::kMaxKeys;
    SetShown(preRun.startGameBtn, !chestRoom);
    SetShown(preRun.chestRoomBtn, chestRoom);
}

void PlayScreen::EnterTransition() {
    SetShown(coins.coinLayer, false);
    SetShown(fight.lastShotSlider, false);
    SetShown(runEnd.bonusCoinLayer, false);
    SetShown(fight.lastTouchText, false);
    if (engine::Text* text = power.totalPowerText.get()) {
        const PlayerController* runner = player.get();
        // The summary still gets a text when the runner is gone: its power then counts as zero. A
        // total of 12.5 reads "Power: 12.5".
        const float total = runner ? runner->GetRealPlayerPower() : 0.0f;
        text->SetText(fmt::format("Power: {}", total));
    }
    // The camera director shows the summary once its last view has settled; a
    // scene without one shows it now, so the next level stays reachable.
    FindSceneReferences();
    if (!cameraSwitch_) ShowPowerLayer();
}

// Reached in two ways: through the callback given to the camera director, or directly from
// EnterTransition when the scene has no director.
void PlayScreen::ShowPowerLayer() {
    SetShown(power.showPowerLayer, true);
}

// Does the per-frame work: the progress bar while running, the slider's number while evolving, and
// both health bars in every state, so that their motion can finish after the fight state has
// ended.
void PlayScreen::Update() {
    const float dt = engine::Time::deltaTime();
    if (GameController::CurrentState == GameState::Play) UpdateProgress(dt);
    if (GameController::CurrentState == GameState::Evolve) {
        const engine::Slider* bar = upgrade.slider.get();
        engine::Text* value = upgrade.slideValueText.get();
        // The cast drops the fraction, so a slider at 7.9 shows 7.
        if (bar && value) value->SetNumber(static_cast<int64_t>(bar->value()));
    }
    StepHpBar(fight.playerHpSlider, fight.playerHpShine, playerHpMotion_, dt);
    StepHpBar(fight.enemyHpSlider, fight.enemyHpShine, enemyHpMotion_, dt);
    // A freshly loaded runner draws its recommended power in its own first frame,
    // which may come after the PrePlay that filled the label.
    if (const PlayerController* runner = player.get();
        runner && runner->recommendPower != shownRecommendPower_)
        RefreshRecommendPower();
}

// Moves the bar toward the share of the map the runner has covered. A missing object or a map
// length of zero or less leaves the bar where it is, which also keeps the division below valid.
void PlayScreen::UpdateProgress(float dt) {
    if (!mapLevel || !player) FindSceneReferences();
    engine::Slider* bar = run.processSlider.get();
    const Map* map = mapLevel.get();
    const PlayerController* runner = player.get();
    if (!bar || !map || !runner || map->mapLength <= 0.0f) return;
    const engine::GameObject* start = map->startPoint.get();
    if (!start) return;
    // Measured as a straight line from the start point, not along the road, on a scale of 0 to
    // 100: 50 units away on a map 200 long gives 25.
    const float target =
        100.0f * engine::Vec3::Distance(runner->transform().position(), start->transform().position()) /
        map->mapLength;
    // The bar eases toward the runner as a 0.3 s out-quadratic tween restarted
    // every frame would: one frame of such a tween covers this share of the way.
    const float t = std::min(1.0f, dt / kProgressSeconds);
    // A frame of 0.03 s gives t = 0.1 and a share of 0.19, so a bar at 20 with its target at 30
    // moves to 21.9. From 0.3 s up, t is held at 1 and the bar lands on the target; without that
    // limit the share would shrink again, down to 0 at t = 2.
    const float share = 1.0f - (1.0f - t) * (1.0f - t);
    const float current = bar->value();
    bar->SetValueWithoutNotify(current + (target - current) * share);
}

}  // namespace ovorun
