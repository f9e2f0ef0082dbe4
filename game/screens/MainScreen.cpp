/*
 * Puts up the entry panel and passes straight on to the play screen within the same call. Show
 * creates the panel, records it and makes it appear; appearing asks for the banner and then starts
 * the game. The other handlers open a popup or play the button sound.
 */
#include "game/screens/MainScreen.h"

#include "engine/log/Log.h"
#include "game/ads/IAdsManager.h"
#include "game/core/GameManager.h"
#include "game/feedback/AudioAssistant.h"
#include "game/meta/PopupNoInternet.h"
#include "game/meta/PopupSetting.h"
#include "game/screens/PlayScreen.h"
#include "game/ui/GUIManager.h"

namespace ovorun {

MainScreen* MainScreen::Show() {
    if (!GUIManager::HasInstance()) {
        engine::Log::Warning("[MainScreen] There is no panel manager, so the main screen is not shown.");
        return nullptr;
    }
    MainScreen* screen = GUIManager::Instance()->NewPanelAs<MainScreen>(UI_PANEL::MainScreen);
    if (!screen) return nullptr;
    // Recorded before OnAppear, which already hands over to the play screen; if that makes this
    // panel disappear, OnDisappear clears the handle and nothing sets it again.
    Instance = screen;
    screen->OnAppear();
    return screen;
}

void MainScreen::OnAppear(float /*dismissTimer*/) {
    UIPanel::OnAppear(0.0f);
    if (GameManager::EnableAds())
        if (IAdsManager* ads = AdsManager()) ads->ShowBanner(kBannerId);
    // Comes last because it brings up the next screen, so the banner has been asked for by then.
    StartGame();
}

void MainScreen::OnDisappear() {
    UIPanel::OnDisappear();
    Instance = nullptr;
}

void MainScreen::StartGame() {
    AudioAssistant::Shot(TYPE_SOUND::BUTTON);
    PlayScreen::Show();
}

void MainScreen::ShowSetting() {
    AudioAssistant::Shot(TYPE_SOUND::BUTTON);
    PopupSetting::Show();
}

void MainScreen::ShowSkin() {
    // Without a network the popup replaces the button sound as the response.
    if (!GameManager::NetworkAvailable()) {
        PopupNoInternet::Show();
        return;
    }
    AudioAssistant::Shot(TYPE_SOUND::BUTTON);
}

void MainScreen::ShowWeapon() {
    ShowSkin();
}

}  // namespace ovorun
