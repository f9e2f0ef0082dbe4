/*
 * Pins down the JSON text of the saved game document and what reading it back accepts. ToJson is
 * compared with literal text, and FromJson is checked for the data it returns and for the problems
 * and repairs it lists. Reading starts from a default document and overwrites what the text
 * supplies, so most expectations are defaults plus a few changes. A new document is stamped with
 * the current time, so tests either fix that field or copy it from the result before comparing.
 */
#include "game/core/GameDataJson.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace ovorun {
namespace {

using ::testing::HasSubstr;
using namespace std::chrono;

// 17:47:01.1234567 UTC with an offset of 60 minutes, so it is written as 18:47:01.1234567+01:00.
const DateTime kSomeMoment(DateTime::Instant(sys_days(2026y / 12 / 22)) + 17h + 47min + 1s + DateTime::Ticks(1234567),
                           60);

GameData Defaults() {
    GameData data;
    data.User.LastTimeLogOut = kSomeMoment;  // the only default that depends on the clock
    return data;
}

// Puts awkward but valid values in many members. The worn hat 4 and pet 7 are also in the owned
// lists, and the numbers stay within their limits, because the round trip below expects no
// repairs.
GameData Filled() {
    GameData data = Defaults();
    auto& u = data.User;
    u.Money = std::numeric_limits<int>::max();
    u.Level = 17;
    u.World = 3;
    // Mixes a two-byte UTF-8 character, which is written unchanged, with quotes, a newline and a
    // backslash, which must be escaped.
    u.Name = "Zo\xC3\xAB \"the\" runner\n\\";
    // Out of order on purpose: the list must keep the order it was given.
    u.EggOpened = {3, 1, 2};
    u.BestScore = {1.5f, -2.25f, 0.1f};
    u.HatOwned = {0, 4};
    u.hatInUse = 4;
    u.PetOwned = {7};
    u.petInUse = 7;
    u.numberOfKey = 3;
    u.currentItemBonus = std::numeric_limits<int>::min();
    u.firstTimePlay = false;
    // Rounds to the smallest positive float; together with the largest one below it tests both
    // ends of the number format.
    u.PlayTimeForGift = 1e-45f;
    u.PlayTimeForWheel = std::numeric_limits<float>::max();
    // Minus zero equals zero under ==, so only a comparison of the text could notice that the sign
    // was lost on reading.
    u.playTimeInSession = -0.0f;
    u.upgradeTimeInSession = 12345.678f;
    u.LastTimeLogOut = DateTime(kSomeMoment.instant(), -8 * 60);
    u.isUsingMagnetFirstTime = false;
    auto& s = data.Setting;
    s.MusicVolume = 0.3f;
    s.SoundVolume = 1.0f;
    s.Haptic = false;
    s.HighPerformance = 0;
    s.EnablePN = true;
    s.RequestedPN = true;
    // Listed in reverse; the text is expected to have NONE first.
    s.AndroidPNIndexes = {{PushNotificationType::REMIND_COMEBACK, 4}, {PushNotificationType::NONE, 0}};
    return data;
}

TEST(GameDataJson, FirstStartDocumentText) {
    // Fixes the member order, the indentation and the number forms, so a change to any of them
    // fails here. Floats keep a decimal point when whole and use the shortest digits that read
    // back the same: 0.7, not 0.699999988.
    EXPECT_EQ(ToJson(Defaults()), R"({
  "User": {
    "Money": 0,
    "Level": 1,
    "World": 0,
    "Name": "Player",
    "EggOpened": [],
    "BestScore": {
      "x": 0.0,
      "y": 0.0,
      "z": 0.0
    },
    "HatOwned": [],
    "hatInUse": -1,
    "WingOwned": [],
    "PetOwned": [],
    "petInUse": -1,
    "wingInUse": -1,
    "numberOfKey": 0,
    "OpenGiftTimeInSession": 0,
    "firstTimePlay": true,
    "PlayTimeForGift": 0.0,
    "PlayTimeForWheel": 14440.0,
    "coinRewardInShop": 1500,
    "wheelTime": 0,
    "unlockProgress": 0,
    "currentItemBonus": -1,
    "SessionPlayed": 0,
    "LastTimeLogOut": "2026-12-22T18:47:01.1234567+01:00",
    "Rated": false,
    "watchAdsToUnlockPet": 0,
    "playTimeInSession": 0.0,
    "upgradeTimeInSession": 0.0,
    "bonusGiftTimeInSession": 0,
    "touchMoreWheelTimeInSession": 0,
    "goToShopTimeInSession": 0,
    "watchAdsShopInSession": 0,
    "chestRoomAdsInSession": 0,
    "goToViewEggTime": 0,
    "isUsingShieldFirstTime": true,
    "isUsingMagnetFirstTime": true
  },
  "Setting": {
    "MusicVolume": 0.5,
    "SoundVolume": 0.7,
    "Haptic": true,
    "HighPerformance": 1,
    "EnablePN": false,
    "RequestedPN": false,
    "AndroidPNIndexes": {}
  }
})");
}

TEST(GameDataJson, NewDocumentIsStampedWithTheCurrentLocalTime) {
    // The clock is read on both sides of the construction, so the stamp has to fall between the
    // two without assuming how long it took.
    const auto before = DateTime::Now();
    const GameData data;
    const auto after = DateTime::Now();
    EXPECT_LE(before.instant(), data.User.LastTimeLogOut.instant());
    EXPECT_LE(data.User.LastTimeLogOut.instant(), after.instant());
    EXPECT_EQ(data.User.LastTimeLogOut.offsetMinutes(), after.offsetMinutes());
}

TEST(GameDataJson, ValueForms) {
    const std::string text = ToJson(Filled());
    EXPECT_THAT(text, HasSubstr(R"("Name": "Zoë \"the\" runner\n\\",)"));
    EXPECT_THAT(text, HasSubstr("\"EggOpened\": [\n      3,\n      1,\n      2\n    ],"));
    EXPECT_THAT(text, HasSubstr("\"BestScore\": {\n      \"x\": 1.5,\n      \"y\": -2.25,\n      \"z\": 0.1\n    },"));
    EXPECT_THAT(text, HasSubstr(R"("Money": 2147483647,)"));
    EXPECT_THAT(text, HasSubstr(R"("currentItemBonus": -2147483648,)"));
    EXPECT_THAT(text, HasSubstr(R"("PlayTimeForGift": 1e-45,)"));
    EXPECT_THAT(text, HasSubstr(R"("PlayTimeForWheel": 3.4028235e+38,)"));
    EXPECT_THAT(text, HasSubstr(R"("upgradeTimeInSession": 12345.678,)"));
    // The same instant seen eight hours behind UTC: 17:47:01 becomes 09:47:01.
    EXPECT_THAT(text, HasSubstr(R"("LastTimeLogOut": "2026-12-22T09:47:01.1234567-08:00",)"));
    EXPECT_THAT(text, HasSubstr(R"("MusicVolume": 0.3,)"));
    EXPECT_THAT(text, HasSubstr(R"("SoundVolume": 1.0,)"));
    EXPECT_THAT(text, HasSubstr("\"AndroidPNIndexes\": {\n      \"NONE\": 0,\n      \"REMIND_COMEBACK\": 4\n    }"));
}

TEST(GameDataJson, SaveLoadSaveGivesIdenticalText) {
    for (const GameData& original : {Defaults(), Filled()}) {
        const std::string text = ToJson(original);
        const GameDataReadResult read = FromJson(text);
        EXPECT_THAT(read.problems, ::testing::IsEmpty());
        EXPECT_THAT(read.repairs, ::testing::IsEmpty());
        // Equal data and equal text are separate checks: the first could pass over a difference
        // that == ignores, the second one that is never written out.
        EXPECT_TRUE(read.data == original);
        EXPECT_EQ(ToJson(read.data), text);
    }
}

TEST(GameDataJson, MissingMembersKeepDefaults) {
    GameData stored = Filled();
    // Any value other than the default 1500 will do; it shows that the default came back because
    // the line was removed.
    stored.User.coinRewardInShop = 7;
    std::string text = ToJson(stored);
    const std::string line = "    \"coinRewardInShop\": 7,\n";
    // Stops here if the layout changes, since erasing at npos would throw.
    ASSERT_NE(text.find(line), std::string::npos);
    text.erase(text.find(line), line.size());

    const GameDataReadResult read = FromJson(text);
    EXPECT_THAT(read.problems, ::testing::IsEmpty());
    EXPECT_EQ(read.data.User.coinRewardInShop, 1500);
    stored.User.coinRewardInShop = 1500;
    EXPECT_EQ(ToJson(read.data), ToJson(stored));

    const GameDataReadResult empty = FromJson("{}");
    EXPECT_THAT(empty.problems, ::testing::IsEmpty());
    GameData expected;
    // Two documents made at different moments carry different stamps, so this field is copied
    // before the texts are compared.
    expected.User.LastTimeLogOut = empty.data.User.LastTimeLogOut;
    EXPECT_EQ(ToJson(empty.data), ToJson(expected));
}

TEST(GameDataJson, UnknownMembersAreIgnored) {
    // Puts unknown members at the top level, in both sections and inside BestScore. None is
    // reported, whatever its value, and the known members beside them are still read; y and z are
    // absent and stay 0.
    const GameDataReadResult read = FromJson(R"({
        "Version": 9,
        "User": {"Money": 5, "Sparkles": {"a": [1, 2]}, "BestScore": {"x": 2, "w": "?"}},
        "Setting": {"Haptic": false, "Theme": "dark"},
        "Shop": []
    })");
    EXPECT_THAT(read.problems, ::testing::IsEmpty());
    EXPECT_EQ(read.data.User.Money, 5);
    EXPECT_EQ(read.data.User.BestScore, (Vector3Data{2.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(read.data.Setting.Haptic);
}

struct ReadCase {
    const char* text;
    const char* problem;  // a fragment of the one problem reported; empty when none is
    std::function<void(GameData&)> expect;  // applied to defaults
};

TEST(GameDataJson, ReadsEachMemberOrReportsIt) {
    // Integers may be spelled 3.0 or 1e3 but need a whole value within int range, so 2.5 and
    // 3000000000 are refused, as is 1e39 for a float. A bad member keeps its default while its
    // neighbours are read; a bad list entry is skipped, so [1, "x", 3] gives 1 and 3. Text that
    // does not parse contributes nothing, not even the Money 5 before the break.
    const ReadCase cases[] = {
        {R"({"User": {"Level": 3.0, "Money": 1e3}})", "", [](GameData& d) { d.User.Level = 3; d.User.Money = 1000; }},
        {R"({"Setting": {"MusicVolume": 1, "SoundVolume": 0}})", "",
         [](GameData& d) { d.Setting.MusicVolume = 1.0f; d.Setting.SoundVolume = 0.0f; }},
        {R"({"User": {"Money": "lots", "Level": 2}})", "User.Money", [](GameData& d) { d.User.Level = 2; }},
        {R"({"User": {"Level": 2.5}})", "User.Level", [](GameData&) {}},
        {R"({"User": {"Money": 3000000000}})", "User.Money", [](GameData&) {}},
        {R"({"User": {"Money": -3000000000}})", "User.Money", [](GameData&) {}},
        {R"({"User": {"firstTimePlay": 0}})", "User.firstTimePlay", [](GameData&) {}},
        {R"({"User": {"Name": 42}})", "User.Name", [](GameData&) {}},
        {R"({"User": {"PlayTimeForWheel": 1e39}})", "User.PlayTimeForWheel", [](GameData&) {}},
        {R"({"User": {"PlayTimeForWheel": null}})", "User.PlayTimeForWheel", [](GameData&) {}},
        {R"({"User": {"HatOwned": 3}})", "User.HatOwned", [](GameData&) {}},
        {R"({"User": {"HatOwned": [1, "x", 3]}})", "User.HatOwned[1]", [](GameData& d) { d.User.HatOwned = {1, 3}; }},
        {R"({"User": {"BestScore": [1, 2, 3]}})", "User.BestScore", [](GameData&) {}},
        {R"({"User": {"BestScore": {"x": 1, "y": true}}})", "User.BestScore.y",
         [](GameData& d) { d.User.BestScore.x = 1.0f; }},
        {R"({"Setting": {"AndroidPNIndexes": {"SOMETHING": 1, "REMIND_COMEBACK": 2}}})", "SOMETHING",
         [](GameData& d) { d.Setting.AndroidPNIndexes = {{PushNotificationType::REMIND_COMEBACK, 2}}; }},
        {R"({"Setting": {"AndroidPNIndexes": {"REMIND_COMEBACK": "2"}}})", "AndroidPNIndexes.REMIND_COMEBACK",
         [](GameData&) {}},
        {R"({"User": "nope", "Setting": {"EnablePN": true}})", "User", [](GameData& d) { d.Setting.EnablePN = true; }},
        {R"([1, 2])", "top", [](GameData&) {}},
        {R"({"User": {"Money": 5)", "JSON", [](GameData&) {}},
        {"not json at all", "JSON", [](GameData&) {}},
        {"", "JSON", [](GameData&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const GameDataReadResult read = FromJson(c.text);
        if (*c.problem) {
            // Stops the case here, because the next line reads the first entry.
            ASSERT_EQ(read.problems.size(), 1u) << ::testing::PrintToString(read.problems);
            EXPECT_THAT(read.problems[0], HasSubstr(c.problem));
        } else {
            EXPECT_THAT(read.problems, ::testing::IsEmpty());
        }
        GameData expected;
        expected.User.LastTimeLogOut = read.data.User.LastTimeLogOut;
        c.expect(expected);
        EXPECT_EQ(ToJson(read.data), ToJson(expected));
    }
}

TEST(GameDataJson, BadDateKeepsTheCreationTime) {
    const DateTime before = DateTime::Now();
    const GameDataReadResult read = FromJson(R"({"User": {"LastTimeLogOut": "yesterday"}})");
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_THAT(read.problems[0], HasSubstr("User.LastTimeLogOut"));
    // An unreadable date leaves the stamp given when FromJson made its document, which cannot be
    // earlier than the call.
    EXPECT_LE(before.instant(), read.data.User.LastTimeLogOut.instant());
}

}  // namespace
}  // namespace ovorun
