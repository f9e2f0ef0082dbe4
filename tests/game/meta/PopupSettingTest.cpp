// The settings popup: it shows what is saved, applies every change at once,
// saves when it closes, and gives a rigid haptic only when haptics come on.

#include "game/meta/PopupSetting.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/ui/Slider.h"
#include "game/ui/OnOffToggleButton.h"
#include "tests/game/meta/PopupFixture.h"

using namespace ovorun;

namespace {

using engine::HapticKind;

class PopupSettingTest : public metatest::PopupTest {
protected:
    // Haptics played while the popup opens are cleared at the end, so a test hears only what its
    // own actions cause.
    PopupSetting& Open() {
        PopupSetting* popup = PopupSetting::Show();
        EXPECT_NE(popup, nullptr);
        world.Frames(kSettleFrames);
        haptics.Clear();
        return *popup;
    }
    // Sets the live settings and saves them, so the popup opens on known values and Saved() starts
    // from the same ones.
    void SaveSettings(float music, float sound, bool haptic) {
        gm->Data.Setting.MusicVolume = music;
        gm->Data.Setting.SoundVolume = sound;
        gm->Data.Setting.Haptic = haptic;
        Database::SaveData();
    }
};

TEST_F(PopupSettingTest, OpeningShowsTheSavedSettingsWithoutAnnouncingAChange) {
    SaveSettings(0.25f, 0.75f, false);
    // Counted before opening, because putting the saved values into the sliders and the toggle
    // must not be announced as a change made by the player.
    const int raises = settings->raises;
    PopupSetting& popup = Open();

    EXPECT_FLOAT_EQ(popup.musicSlider->value(), 0.25f);
    EXPECT_FLOAT_EQ(popup.soundSlider->value(), 0.75f);
    EXPECT_FALSE(popup.hapticToggleButton->IsOn());
    EXPECT_EQ(settings->raises, raises);
    EXPECT_EQ(PopupSetting::Instance.get(), &popup);
    for (const char* control : {"musicSlider", "soundSlider", "hapticToggle", "closeBtn", "okBtn"})
        EXPECT_TRUE(OnScreen(control)) << control;
}

TEST_F(PopupSettingTest, TheSlidersApplyAtOnceAndAreSavedOnlyWhenThePopupCloses) {
    SaveSettings(0.5f, 0.5f, true);
    Open();
    const int raises = settings->raises;

    // The number is how far along the slider the tap lands, so the volume should come out near
    // 0.9. The tolerance of 0.03 allows for the tap not hitting that value exactly.
    Tap("musicSlider", 0.9f);
    EXPECT_NEAR(gm->Data.Setting.MusicVolume, 0.9f, 0.03f);
    EXPECT_EQ(settings->raises, raises + 1);

    // A drag along the sound slider follows the finger.
    const auto from = ScreenPoint("soundSlider", 0.6f);
    const auto to = ScreenPoint("soundSlider", 0.1f);
    ASSERT_TRUE(from && to);
    // The finger goes down at 0.6, passes the midpoint and is lifted at 0.1. A frame after each
    // step keeps the events from being handled together as one jump.
    input->PointerDown(1, *from);
    world.Frames(1);
    input->PointerMove(1, {0.5f * (from->x + to->x), from->y});
    world.Frames(1);
    input->PointerMove(1, *to);
    world.Frames(1);
    input->PointerUp(1, *to);
    world.Frames(1);
    EXPECT_NEAR(gm->Data.Setting.SoundVolume, 0.1f, 0.03f);
    // One raise came from the music tap, so the drag must add at least two. The exact number is
    // left open, because it depends on how many of the pointer steps change the value.
    EXPECT_GE(settings->raises, raises + 3);

    EXPECT_FLOAT_EQ(Saved().Setting.MusicVolume, 0.5f) << "not saved while open";
    Tap("closeBtn");
    // The save is read before the settling frames, so it has to be written when closing begins and
    // not once the popup is off the screen.
    EXPECT_NEAR(Saved().Setting.MusicVolume, 0.9f, 0.03f);
    EXPECT_NEAR(Saved().Setting.SoundVolume, 0.1f, 0.03f);
    world.Frames(kSettleFrames);
    EXPECT_FALSE(OnScreen("musicSlider"));
    EXPECT_FALSE(PopupSetting::Instance);
}

TEST_F(PopupSettingTest, EveryWayOfClosingSavesAndUnsubscribes) {
    struct Case {
        const char* name;
        std::function<void()> close;
    };
    // Two buttons of the popup and a dismissal from outside. The last one does not go through a
    // button, so saving cannot hang on the button handlers alone.
    const Case cases[] = {
        {"close button", [this] { Tap("closeBtn"); }},
        {"OK button", [this] { Tap("okBtn"); }},
        {"the manager's top-popup dismissal", [this] { gui->DismissTopPopup(); }},
    };
    // Each round saves a value of its own, 0.3, 0.5 and then 0.7, so what an earlier round saved
    // cannot pass for this round's save.
    float music = 0.1f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PopupSetting& popup = Open();
        music += 0.2f;
        popup.musicSlider->SetValue(music);
        c.close();
        world.Frames(kSettleFrames);
        EXPECT_FLOAT_EQ(Saved().Setting.MusicVolume, music);
        EXPECT_FALSE(PopupSetting::Instance);
        const int raises = settings->raises;
        // Moves the slider of the closed popup, whose object is still there. A listener left
        // attached would set the live music volume to 0 and announce a change.
        popup.musicSlider->SetValue(0.0f);
        EXPECT_EQ(settings->raises, raises) << "a closed popup no longer listens";
        EXPECT_FLOAT_EQ(gm->Data.Setting.MusicVolume, music);
    }
}

TEST_F(PopupSettingTest, TurningHapticsOnGivesARigidTapAndTurningThemOffGivesNone) {
    struct Case {
        bool savedOn;
        std::vector<HapticKind> heard;
    };
    // Starting from on, the tap switches haptics off and nothing may be played. Starting from off,
    // exactly one rigid impact is expected, so the new setting must already count when the haptic
    // is asked for.
    for (const Case& c : {Case{true, {}}, Case{false, {HapticKind::RigidImpact}}}) {
        SCOPED_TRACE(c.savedOn ? "switching off" : "switching on");
        SaveSettings(0.5f, 0.5f, c.savedOn);
        PopupSetting& popup = Open();
        // Taken after opening, so the single raise expected below belongs to the tap on the
        // toggle.
        const int raises = settings->raises;

        Tap("hapticToggle");

        EXPECT_EQ(gm->Data.Setting.Haptic, !c.savedOn);
        EXPECT_EQ(popup.hapticToggleButton->IsOn(), !c.savedOn);
        EXPECT_EQ(haptics.played(), c.heard);
        EXPECT_EQ(settings->raises, raises + 1);
        // Closing is what writes the save, so the saved toggle is compared only after this.
        gui->DismissTopPopup();
        world.Frames(kSettleFrames);
        EXPECT_EQ(Saved().Setting.Haptic, !c.savedOn);
    }
}

TEST_F(PopupSettingTest, TheCloseButtonGivesASoftTapWhileHapticsAreOn) {
    SaveSettings(0.5f, 0.5f, true);
    Open();
    Tap("closeBtn");
    EXPECT_EQ(haptics.played(), std::vector<HapticKind>{HapticKind::SoftImpact});
}

}  // namespace
