#pragma once
// The entry screen of the panel system: shown once the gameplay scene has
// loaded at start-up and whenever back navigation runs out of screens. It does
// not wait for the player: it asks for the banner and hands over to the play
// screen at once, which replaces it as the current screen.

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/ui/UIPanel.h"

namespace engine {
class Text;
}

namespace ovorun {

class MainScreen final : public UIPanel {
public:
    // The banner the screen asks for when ads are enabled.
    static constexpr int kBannerId = 1;

    // The live screen: set by Show, cleared by OnDisappear.
    static inline engine::Ref<MainScreen> Instance;
    // Null (logged) when there is no panel manager or no template.
    static MainScreen* Show();

    // Template elements that no operation fills.
    engine::Ref<engine::GameObject> canBuySkinNotice;
    engine::Ref<engine::Text> myGoldLb;
    engine::Ref<engine::Text> levelLb;

    UI_PANEL GetID() const override { return UI_PANEL::MainScreen; }
    // Appears (no dismiss timer), asks for the banner, then StartGame().
    void OnAppear(float dismissTimer = 0.0f) override;
    void OnDisappear() override;

    void StartGame();
    void ShowSetting();
    void ShowSkin();
    void ShowWeapon();
    void CheckNotice() {}
    void UpdateMoney() {}
};

}  // namespace ovorun
