// The screen's buttons. Ad-backed actions look at the network first; without
// it the self-closing notice tells the player, and only the continue gives up
// (restarting and leaving the egg island go on without their ad).

#include "game/screens/PlayScreen.h"

#include "engine/time/Routine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ads/IAdsManager.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/GameManager.h"
#include "game/feedback/AudioAssistant.h"
#include "game/feedback/PvVibrate.h"
#include "game/flow/GameController.h"
#include "game/flow/SceneController.h"
#include "game/level/spawn/SpawnManager.h"
#include "game/meta/PopupNoInternet.h"
#include "game/meta/PopupSetting.h"
#include "game/player/PlayerController.h"
#include "game/screens/ScreenElements.h"
#include "game/ui/CanvasGroupTweens.h"

namespace ovorun {

using screens::Flip;
using screens::SetShown;

namespace {

void ButtonSound() {
    AudioAssistant::Shot(TYPE_SOUND::BUTTON);
}
void SoftHaptic() {
    PvVibrate::Haptic(HapticTypes::SoftImpact);
}

}  // namespace

void PlayScreen::Play() {
    SetShown(preRun.tapToPlay, false);
    if (GameController* controller = GameController::Instance()) controller->Play();
}

void PlayScreen::Fight() {
    PostEvent(this, GameEvent::StartFight);
}

void PlayScreen::OpenShop() {
    ButtonSound();
    SoftHaptic();
    // The shop popup opens here once the shop is in the game; until then its button stays hidden.
}

void PlayScreen::OpenSetting() {
    ButtonSound();
    SoftHaptic();
    PopupSetting::Show();
}

void PlayScreen::OpenChestScreen() {
    ButtonSound();
    SetShown(preRun.startGameBtn, true);
    SetShown(preRun.chestRoomBtn, false);
    // The key layer's reset and the treasure room's screen come with the treasure room;
    // until then the start button takes the player on to the next level.
}

void PlayScreen::GoToViewEggAds(bool isOut) {
    if (!isOut) {
        if (GameManager* gm = GameManager::Instance()) ++gm->Data.User.goToViewEggTime;
    }
    ButtonSound();
    if (isOut && !adsViewEggsInSession) {
        if (!GameManager::NetworkAvailable()) {
            GotoViewEgg();
            PopupNoInternet::Show();
            return;
        }
        if (GameManager::EnableAds()) {
            adsViewEggsInSession = true;
            if (IAdsManager* ads = AdsManager()) ads->ShowInterstitial("EggIslandView", AdKind::Interstitial);
        }
    }
    GotoViewEgg();
}

void PlayScreen::GotoViewEgg() {
    if (GameController::CurrentState == GameState::ViewEgg) {
        // Back to the pre-run view without announcing it: nothing of the level has to start again.
        GameController::CurrentState = GameState::PrePlay;
    } else if (GameController::CurrentState == GameState::PrePlay) {
        if (GameController* controller = GameController::Instance())
            controller->TransitionState(GameState::ViewEgg);
    }
    Flip(preRun.exitViewEgg);
    Flip(preRun.tapToPlayTextLayer);
    Flip(preRun.overlay);
    PostEvent(this, GameEvent::GotoViewEgg);
}

void PlayScreen::Reload(bool isFailed) {
    // One reload per level: a second press while the scene is on its way does nothing.
    if (reloading_) return;
    ButtonSound();
    SoftHaptic();
    if (isFailed) {
        if (!GameManager::NetworkAvailable())
            PopupNoInternet::Show();
        else if (IAdsManager* ads = AdsManager(); ads && GameManager::EnableAds())
            ads->ShowInterstitial("Restart game", AdKind::Interstitial);
    }
    reloading_ = true;
    StartCoroutine(ReloadSequence(isFailed));
}

engine::Routine PlayScreen::ReloadSequence(bool isFailed) {
    if (isFailed) {
        if (engine::CanvasGroup* fade = runEnd.failed.get())
            DOFade(*fade, 1.0f, kFailedFadeSeconds).SetEase(engine::Ease::InOutQuad);
        co_await engine::Wait(kFailedWaitSeconds);
    }
    if (SpawnManager::HasInstance()) SpawnManager::Instance()->ClearPool();
    PvVibrate::Haptic(HapticTypes::Success);
    if (SceneController* scenes = SceneController::Instance()) scenes->ReloadScene();
}

void PlayScreen::WatchAdsContinue() {
    ButtonSound();
    if (!GameManager::NetworkAvailable()) {
        PopupNoInternet::Show();
        return;
    }
    if (!GameManager::EnableAds()) {
        ContinueActive(0);
        return;
    }
    if (IAdsManager* ads = AdsManager())
        ads->ShowAdsReward(engine::Bind<&PlayScreen::ContinueActive>(this), "Continue game", true);
    else
        ContinueActive(0);  // no ad stack: as with ads off
}

void PlayScreen::ContinueActive(int /*value*/) {
    if (GameController* controller = GameController::Instance()) controller->Continue();
    PostEvent(this, GameEvent::Continue);
    SoftHaptic();
}

void PlayScreen::BackToMain() {
    FindSceneReferences();
    if (PlayerController* runner = player.get()) runner->CheckWinAndBackToGame();
}

}  // namespace ovorun
