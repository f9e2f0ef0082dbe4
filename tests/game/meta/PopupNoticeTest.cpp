// The two notices (a warning that closes after its time, the no-internet
// notice), the services through which the rest of the game opens popups, and
// every popup's Show when its panel cannot be made.

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "engine/ui/Text.h"
#include "game/meta/PopupNoInternet.h"
#include "game/meta/PopupRate.h"
#include "game/meta/PopupServices.h"
#include "game/meta/PopupSetting.h"
#include "game/meta/PopupWarning.h"
#include "tests/game/meta/PopupFixture.h"

using namespace ovorun;

namespace {

// Adds a search by wording to the shared popup fixture, for texts a test knows by what they say
// and not by an object name.
class PopupNoticeTest : public metatest::PopupTest {
protected:
    bool TextOnScreen(std::string_view text) const {
        // The match is on the whole text of a text item, so a longer message that merely contains
        // these words does not count.
        for (const engine::UIItem& item : ui->drawList().items)
            if (item.kind == engine::UIItemKind::Text && item.text == text) return true;
        return false;
    }
};

TEST_F(PopupNoticeTest, AWarningShowsItsMessageAndClosesItselfAfterItsDuration) {
    ASSERT_NE(PopupWarning::Show("No Internet!", 2), nullptr);
    world.Frames(2);
    const engine::UIItem* message = Item("MessageText");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text, "No Internet!");

    // These 1.9 s and the two frames before them stay short of the 2 s asked for. The next 0.15 s
    // takes the total past 2.05 s, so the two sets of checks bracket the moment of closing.
    world.RunFor(1.9f);
    EXPECT_TRUE(OnScreen("MessageText"));
    EXPECT_TRUE(PopupWarning::Instance);
    world.RunFor(0.15f);
    EXPECT_FALSE(PopupWarning::Instance) << "closing after 2 s";
    EXPECT_EQ(gui->GetTopPopup(), nullptr);
    // Closing clears Instance and the top popup first. The text is expected to be gone only after
    // the settling frames, so the two are checked apart.
    world.Frames(kSettleFrames);
    EXPECT_FALSE(OnScreen("MessageText"));
}

TEST_F(PopupNoticeTest, ShowingAWarningAgainReplacesItsMessageAndRestartsItsTime) {
    PopupWarning::Show("First", 2);
    world.RunFor(1.5f);
    // This call comes 1.5 s into the first warning's 2 s. If it left the old time running, the
    // warning would close at 2 s and the check at 3 s would fail.
    PopupWarning::Show("Second", 2);
    world.RunFor(1.5f);
    ASSERT_TRUE(OnScreen("MessageText")) << "3 s after the first show, 1.5 s after the second";
    EXPECT_EQ(Item("MessageText")->text, "Second");
    // 1.5 s and 0.6 s make 2.1 s since the second show, just past its duration. The other 0.5 s
    // leaves time for the text to leave the screen.
    world.RunFor(0.6f + 0.5f);
    EXPECT_FALSE(OnScreen("MessageText"));
}

TEST_F(PopupNoticeTest, AWarningLetsTapsThroughToWhatIsBehindIt) {
    PopupWarning::Show("No Video reward! Please try again later!", 2);
    world.Frames(kSettleFrames);
    const auto at = ScreenPoint("MessageText");
    ASSERT_TRUE(at);
    const engine::GameObject* pressed = ui->ElementAt(*at);
    // A tap may hit nothing, or something outside the warning. What fails is a hit on an object in
    // the warning's own hierarchy, because that would block the game behind it.
    EXPECT_TRUE(pressed == nullptr || !pressed->transform().IsChildOf(PopupWarning::Instance->transform()));
}

TEST_F(PopupNoticeTest, TheNoInternetNoticeSaysSoAndClosesAfterThreeSeconds) {
    ASSERT_NE(PopupNoInternet::Show(), nullptr);
    world.Frames(2);
    EXPECT_TRUE(TextOnScreen("No internet connection"));
    // The two frames already run count towards the notice's time, so this stops just before
    // kShowSeconds. The later 0.15 s crosses that point and 0.5 s more covers the closing.
    world.RunFor(PopupNoInternet::kShowSeconds - 0.1f);
    EXPECT_TRUE(TextOnScreen("No internet connection"));
    world.RunFor(0.15f + 0.5f);
    EXPECT_FALSE(TextOnScreen("No internet connection"));
    EXPECT_FALSE(PopupNoInternet::Instance);
}

TEST_F(PopupNoticeTest, TheGameOpensTheRatingAndNoInternetPopupsThroughItsServices) {
    engine::GameObject& services = engine::GameObject::Create("PopupServices");
    services.AddComponent<PopupServices>();
    engine::Engine& e = world.engine();

    // Both services are there as soon as the component has been added, with no frame run in
    // between.
    ASSERT_NE(e.Service<RatePrompt>(), nullptr);
    e.Service<RatePrompt>()->Show();
    EXPECT_TRUE(PopupRate::Instance);
    ASSERT_NE(e.Service<NoInternetPopup>(), nullptr);
    e.Service<NoInternetPopup>()->Show();
    EXPECT_TRUE(PopupNoInternet::Instance);
    world.Frames(2);
    EXPECT_TRUE(OnScreen("confirmBtn"));

    // The services must go away with their object, or the engine would go on handing out pointers
    // to a destroyed component. The frame gives the destruction time to take effect.
    engine::Destroy(services);
    world.Frames(1);
    EXPECT_EQ(e.Service<RatePrompt>(), nullptr);
    EXPECT_EQ(e.Service<NoInternetPopup>(), nullptr);
}

TEST_F(PopupNoticeTest, AProblemWithSavingIsShownInAWarningOnceARun) {
    engine::GameObject& services = engine::GameObject::Create("PopupServices");
    services.AddComponent<PopupServices>();
    SaveProblemNotice* notice = world.engine().Service<SaveProblemNotice>();
    ASSERT_NE(notice, nullptr);

    notice->ShowSaveProblem("Your progress can't be saved: the disk is full.");
    world.Frames(2);
    EXPECT_FALSE(PopupWarning::Instance) << "waits for a screen to show over";
    UIPanel* screen = gui->NewPanel(UI_PANEL::MainScreen);
    ASSERT_NE(screen, nullptr);
    // The test makes the main screen itself and calls OnAppear by hand. The held message has to
    // come up within the next two frames, without being reported again.
    screen->OnAppear(0.0f);
    world.Frames(2);
    EXPECT_TRUE(TextOnScreen("Your progress can't be saved: the disk is full."));
    world.RunFor(PopupServices::kSaveProblemSeconds + 0.5f);
    EXPECT_FALSE(PopupWarning::Instance);

    notice->ShowSaveProblem("Your progress can't be saved: the disk is full.");  // the next failed save
    world.Frames(2);
    // The first report has used up the one warning for this run, so an equal report is dropped
    // without a popup and without an error.
    EXPECT_FALSE(PopupWarning::Instance);
    EXPECT_EQ(world.Errors(), 0);
}

// Each entry opens one popup and reduces the result to whether a panel came back, so the same four
// calls can be tried with a manager that has no prefabs and with no manager at all.
const std::function<bool()> kShows[] = {
    [] { return PopupSetting::Show() != nullptr; },
    [] { return PopupRate::Show() != nullptr; },
    [] { return PopupWarning::Show("No Internet!", 2) != nullptr; },
    [] { return PopupNoInternet::Show() != nullptr; },
};

TEST_F(PopupNoticeTest, EveryShowReturnsNothingWhenItsPanelCannotBeMade) {
    // The panel manager stays in place but has nothing left to make a panel from.
    gui->Prefabs.Instances.clear();
    for (const auto& show : kShows) EXPECT_FALSE(show());
    world.Frames(2);
    // A failed Show must not leave an Instance behind. The frames before this check give a late
    // one the chance to turn up.
    EXPECT_FALSE(PopupSetting::Instance || PopupRate::Instance || PopupWarning::Instance ||
                 PopupNoInternet::Instance);
}

TEST(PopupWithoutInterface, ASaveProblemWaitsQuietlyForTheInterface) {
    testsupport::TestWorld world;
    engine::GameObject::Create("PopupServices").AddComponent<PopupServices>();
    world.engine().Service<SaveProblemNotice>()->ShowSaveProblem("Your progress can't be saved.");
    // Several frames are run because the waiting message is looked at again over time. A warning
    // logged on each try would fill the log for as long as no interface exists.
    world.Frames(3);
    EXPECT_FALSE(PopupWarning::Instance);
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Warning), 0) << "no 'no panel manager' line every frame";
    EXPECT_EQ(world.Errors(), 0);
}

TEST(PopupWithoutInterface, EveryShowReturnsNothingWithoutAPanelManager) {
    testsupport::TestWorld world;
    for (const auto& show : kShows) EXPECT_FALSE(show());
    world.Frames(2);
    EXPECT_EQ(world.Errors(), 0);
}

}  // namespace
