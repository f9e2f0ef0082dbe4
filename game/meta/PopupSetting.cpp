/*
 * Copies the saved volumes and haptics flag into two sliders and a toggle when the popup appears,
 * then writes each change back into GameManager's setting data. The three change handlers end in
 * SettingsChanged, which dispatches OnUpdateSetting. A change stays in memory until
 * Database::SaveData runs, from the close handler or from OnDisappear.
 */
#include "game/meta/PopupSetting.h"

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/core/Database.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/GameManager.h"
#include "game/feedback/AudioAssistant.h"
#include "game/feedback/PvVibrate.h"
#include "game/meta/PopupOpen.h"
#include "game/ui/OnOffToggleButton.h"

namespace ovorun {

PopupSetting* PopupSetting::Show() {
    PopupSetting* popup = OpenPopup<PopupSetting>(UI_PANEL::PopupSetting);
    if (!popup) return nullptr;
    // Set before OnAppear, so code that runs while the popup appears can already reach it through
    // Instance.
    Instance = popup;
    popup->OnAppear();
    return popup;
}

void PopupSetting::OnAppear(float dismissTimer) {
    UIPanel::OnAppear(dismissTimer);
    const GameManager* gm = GM();
    // Without a GameManager the panel still appears, and its controls keep whatever values they
    // had.
    if (!gm) return;
    // Showing what is saved is not a change: nobody is told.
    const GameData::SettingData& setting = gm->Data.Setting;
    if (engine::Slider* music = musicSlider.get()) music->SetValueWithoutNotify(setting.MusicVolume);
    if (engine::Slider* sound = soundSlider.get()) sound->SetValueWithoutNotify(setting.SoundVolume);
    if (OnOffToggleButton* haptic = hapticToggleButton.get()) haptic->SetValueWithoutNotify(setting.Haptic);
}

// The save does not depend on the close button, so a popup dismissed another way keeps its changes
// too. Instance is cleared last and still points here while the base class finishes.
void PopupSetting::OnDisappear() {
    Database::SaveData();
    UIPanel::OnDisappear();
    Instance.reset();
}

void PopupSetting::RegisterEvent() {
    // The lists refuse a listener twice, so showing the open popup again adds nothing.
    for (const engine::Ref<engine::Button>& button : closeButtons)
        if (button) button->onClick.AddListener(engine::Bind<&PopupSetting::OnClickClose>(this));
    if (musicSlider)
        musicSlider->onValueChanged.AddListener(engine::Bind<&PopupSetting::OnMusicChanged>(this));
    if (soundSlider)
        soundSlider->onValueChanged.AddListener(engine::Bind<&PopupSetting::OnSoundChanged>(this));
    if (hapticToggleButton)
        hapticToggleButton->StateUpdated.AddListener(engine::Bind<&PopupSetting::OnHapticChanged>(this));
}

// Each removal names the same method and object as its AddListener in RegisterEvent. A control
// added to one method must be added to the other, or its handler stays registered.
void PopupSetting::UnregisterEvent() {
    for (const engine::Ref<engine::Button>& button : closeButtons)
        if (button) button->onClick.RemoveListener(engine::Bind<&PopupSetting::OnClickClose>(this));
    if (musicSlider)
        musicSlider->onValueChanged.RemoveListener(engine::Bind<&PopupSetting::OnMusicChanged>(this));
    if (soundSlider)
        soundSlider->onValueChanged.RemoveListener(engine::Bind<&PopupSetting::OnSoundChanged>(this));
    if (hapticToggleButton)
        hapticToggleButton->StateUpdated.RemoveListener(engine::Bind<&PopupSetting::OnHapticChanged>(this));
}

void PopupSetting::OnClickClose() {
    AudioAssistant::Shot(TYPE_SOUND::BUTTON);
    PvVibrate::Haptic(HapticTypes::SoftImpact);
    Database::SaveData();
    Close();
}

void PopupSetting::OnMusicChanged(float value) {
    // Stored before SettingsChanged, so a listener that reads the setting sees the new volume.
    // With no GameManager the value is dropped, but the event still goes out.
    if (GameManager* gm = GM()) gm->Data.Setting.MusicVolume = value;
    SettingsChanged();
}

void PopupSetting::OnSoundChanged(float value) {
    if (GameManager* gm = GM()) gm->Data.Setting.SoundVolume = value;
    SettingsChanged();
}

void PopupSetting::OnHapticChanged(bool on) {
    if (GameManager* gm = GM()) gm->Data.Setting.Haptic = on;
    AudioAssistant::Shot(TYPE_SOUND::BUTTON);
    // After the setting: the tap itself is what tells the player haptics are back.
    if (on) PvVibrate::Haptic(HapticTypes::RigidImpact);
    SettingsChanged();
}

// The event carries no value, so listeners have to read the setting data themselves.
void PopupSetting::SettingsChanged() {
    if (EventGlobalManager* events = EventGlobalManager::Instance()) events->OnUpdateSetting.Dispatch();
}

}  // namespace ovorun
