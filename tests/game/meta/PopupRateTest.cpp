// The rating popup: five preselected stars, the store page only for five,
// thanks otherwise, and the "RateAction" report either way.

#include "game/meta/PopupRate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ConfigAssets.h"
#include "game/meta/PopupWarning.h"
#include "tests/game/meta/PopupFixture.h"

using namespace ovorun;

namespace {

using Strings = std::vector<std::string>;

// The address expected from the settings the fixture starts with: host, store path, then the
// package id as the query value.
const std::string kStorePage = "https://play.google.com/store/apps/details?id=com.ovorun.game";

class PopupRateTest : public metatest::PopupTest {
protected:
    // Shows the popup and waits for it to settle, so that later taps land on controls that have
    // stopped moving.
    PopupRate& Open() {
        PopupRate* popup = PopupRate::Show();
        EXPECT_NE(popup, nullptr);
        world.Frames(kSettleFrames);
        return *popup;
    }
    // Star i is drawn filled.
    std::vector<bool> Filled(const PopupRate& popup) const {
        // A star counts as filled when its colour equals that of sprStar[0]. An empty star
        // reference counts as not filled, so a missing star shows up as a mismatch instead of a
        // crash.
        std::vector<bool> filled;
        for (const auto& star : popup.imgStar)
            filled.push_back(star && star->color == popup.sprStar[0].color);
        return filled;
    }
};

TEST_F(PopupRateTest, ConfirmingTheUntouchedStarsOpensTheStorePageAndRecordsTheRating) {
    PopupRate& popup = Open();
    // starCount is the zero-based index of the last filled star, so five stars read as 4.
    EXPECT_EQ(popup.starCount, 4);
    EXPECT_EQ(Filled(popup), std::vector<bool>(5, true));

    Tap("confirmBtn");

    EXPECT_EQ(urls.opened(), Strings{kStorePage});
    EXPECT_FALSE(PopupWarning::Instance) << "five stars are not thanked: they go to the store";
    EXPECT_TRUE(gm->Data.User.Rated);
    // The rating must be in the saved data as well as in memory, and already before the settling
    // frames that let the popup finish closing.
    EXPECT_TRUE(Saved().User.Rated);
    EXPECT_EQ(analytics.events, Strings{"RateAction|result|Yes"});
    world.Frames(kSettleFrames);
    EXPECT_FALSE(OnScreen("confirmBtn"));
    EXPECT_FALSE(PopupRate::Instance);
    EXPECT_EQ(gui->GetTopPopup(), nullptr);
}

TEST_F(PopupRateTest, ConfirmingFourStarsThanksThePlayerAndStillRecordsTheRating) {
    Open();
    // Star names count from zero, so star3 is the fourth star. That is one short of the five that
    // lead to the store page.
    Tap("star3");
    Tap("confirmBtn");

    EXPECT_TRUE(urls.opened().empty());
    ASSERT_TRUE(PopupWarning::Instance);
    // The warning exists right after the tap, but its text is looked up among the drawn items, so
    // two frames are run first.
    world.Frames(2);
    const engine::UIItem* thanks = Item("MessageText");
    ASSERT_NE(thanks, nullptr);
    EXPECT_EQ(thanks->text, "Thanks for your feedback!");
    EXPECT_TRUE(Saved().User.Rated);
    EXPECT_EQ(analytics.events, Strings{"RateAction|result|Yes"});

    world.RunFor(PopupRate::kThanksSeconds + 0.5f);
    EXPECT_FALSE(OnScreen("MessageText")) << "the thanks close by themselves";
}

// Cancelling still sends a report, with "No" as its result, but opens no page, shows no thanks and
// leaves both the live and the saved rating unset.
TEST_F(PopupRateTest, CancellingReportsNoAndLeavesTheGameUnrated) {
    Open();
    Tap("cancelBtn");

    EXPECT_EQ(analytics.events, Strings{"RateAction|result|No"});
    EXPECT_TRUE(urls.opened().empty());
    EXPECT_FALSE(PopupWarning::Instance);
    EXPECT_FALSE(gm->Data.User.Rated);
    EXPECT_FALSE(Saved().User.Rated);
    world.Frames(kSettleFrames);
    EXPECT_FALSE(OnScreen("cancelBtn"));
}

TEST_F(PopupRateTest, ATappedStarFillsItAndEveryStarBeforeItAndEachShowStartsAtFive) {
    PopupRate& popup = Open();
    // The order moves both up and down, so stars have to empty as well as fill. Tapping 2 after 0
    // gives three filled and two empty; tapping 1 after 4 must empty the last three.
    for (int tapped : {0, 2, 4, 1, 3}) {
        SCOPED_TRACE(tapped);
        Tap("star" + std::to_string(tapped));
        EXPECT_EQ(popup.starCount, tapped);
        std::vector<bool> expected;
        for (int i = 0; i < PopupRate::kStarCount; ++i) expected.push_back(i <= tapped);
        EXPECT_EQ(Filled(popup), expected);
    }
    haptics.Clear();

    // Show is called while the popup is still open with star 3 chosen. The same popup object must
    // go back to five stars and not carry over the earlier choice.
    PopupRate::Show();
    EXPECT_EQ(popup.starCount, 4);
    EXPECT_EQ(Filled(popup), std::vector<bool>(5, true));
}

TEST_F(PopupRateTest, TheStorePageComesFromTheStoreHostSettingAndThePackageId) {
    // The slash at the end of the host must not double the one that begins the path, and the space
    // in the package id has to arrive as %20.
    gm->GameSetting.StoreHost = "https://store.example/";
    gm->GameSetting.PackageName = "com.ovo run";
    Open();
    Tap("confirmBtn");
    EXPECT_EQ(urls.opened(), Strings{"https://store.example/store/apps/details?id=com.ovo%20run"});
}

TEST_F(PopupRateTest, WithoutAnAddressOpenerTheRatingIsStillRecorded) {
    // Takes the opener away before the popup is shown. Confirming five stars then has no way to
    // open the page, yet the save and the report must not depend on it.
    world.engine().Provide<engine::ExternalUrl>(nullptr);
    Open();
    Tap("confirmBtn");
    EXPECT_TRUE(Saved().User.Rated);
    EXPECT_EQ(analytics.events, Strings{"RateAction|result|Yes"});
    EXPECT_EQ(world.Errors(), 0) << "a missing opener is a warning, not a fault";
}

TEST(PopupRateAddress, TheStoreAddressPercentEncodesThePackageId) {
    struct Case {
        const char* host;
        const char* id;
        const char* address;
    };
    // Letters and the signs - _ . ~ pass unchanged, while other bytes become a percent sign and
    // two uppercase hex digits, so & turns into %26. The two bytes C3 A9 are encoded one by one.
    // Slashes at the end of the host are dropped, even two of them, and an empty id leaves the
    // query without a value.
    const Case cases[] = {
        {"https://play.google.com", "com.ovorun.game",
         "https://play.google.com/store/apps/details?id=com.ovorun.game"},
        {"https://play.google.com//", "com.ovorun.game",
         "https://play.google.com/store/apps/details?id=com.ovorun.game"},
        {"https://play.google.com", "a-b_c.d~e", "https://play.google.com/store/apps/details?id=a-b_c.d~e"},
        {"https://play.google.com", "com.x&y=z#w",
         "https://play.google.com/store/apps/details?id=com.x%26y%3Dz%23w"},
        {"https://play.google.com", "caf\xC3\xA9", "https://play.google.com/store/apps/details?id=caf%C3%A9"},
        {"https://play.google.com", "", "https://play.google.com/store/apps/details?id="},
    };
    for (const Case& c : cases) EXPECT_EQ(PopupRate::StoreAddress(c.host, c.id), c.address) << c.id;
}

TEST(PopupRateAddress, TheShippedSettingsNameThePlayStore) {
    // Reads the settings file from the asset folder instead of values set by a test, so a wrong
    // host in the data itself is noticed.
    EXPECT_EQ(LoadGameSetting(AssetFolder() / "game_settings.json").StoreHost, "https://play.google.com");
}

}  // namespace
