#pragma once
// The settings popup: music volume, sound volume and haptics. Each change
// takes effect at once (the settings relay tells sound and haptics); the
// document is saved when the popup closes, however it closes.
// Opened by the settings buttons of the main and play screens.

#include <vector>

#include "engine/object/Ref.h"
#include "game/ui/UIPanel.h"

namespace engine {
class Button;
class Slider;
}  // namespace engine

namespace ovorun {

class OnOffToggleButton;

class PopupSetting : public UIPanel {
public:
    static inline engine::Ref<PopupSetting> Instance;

    // Template data.
    std::vector<engine::Ref<engine::Button>> closeButtons;  // any number; each closes the popup
    engine::Ref<engine::Slider> musicSlider;                // 0..1
    engine::Ref<engine::Slider> soundSlider;                // 0..1
    engine::Ref<OnOffToggleButton> hapticToggleButton;

    // Opens the popup showing the saved settings. Null when the panel cannot be made (logged).
    static PopupSetting* Show();

    UI_PANEL GetID() const override { return UI_PANEL::PopupSetting; }
    void OnAppear(float dismissTimer = 0.0f) override;
    void OnDisappear() override;
    void RegisterEvent() override;
    void UnregisterEvent() override;

private:
    void OnClickClose();
    void OnMusicChanged(float value);
    void OnSoundChanged(float value);
    void OnHapticChanged(bool on);
    static void SettingsChanged();
};

}  // namespace ovorun
