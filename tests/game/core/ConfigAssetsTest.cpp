// The configuration assets: every number is range-checked before it is stored,
// and a refused value is logged once, briefly, and replaced by its default.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/log/Log.h"
#include "game/core/ConfigAssets.h"
#include "tests/support/TempDir.h"

using namespace ovorun;

namespace {

constexpr const char* kSettings = "game_settings.json";
constexpr const char* kConfig = "game_config.json";
constexpr int kDepth = 100'000;

// Balanced brackets, so the result is valid JSON: Nested(2) is [[]]. For a depth above 1 the
// outermost array has exactly one element, whatever lies beneath it.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Tests write small JSON files into a temporary folder, read them through the real loaders and
// compare the result with default-constructed structs, while the log capture shows what was
// reported.
class ConfigAssetsTest : public ::testing::Test {
protected:
    // Writes {"member": value} as `asset` and reads `member` back.
    int Load(const char* asset, const std::string& member, const std::string& value) {
        const auto file = dir.path() / asset;
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before a loader opens it.
        std::ofstream(file) << "{\"" << member << "\": " << value << "}";
        // The member name, not `asset`, picks the loader; `asset` only names the file. A case must
        // therefore pair the two correctly, or the member is looked for by the wrong loader.
        if (member == "MaxOfflineRemindMinute") return LoadGameConfig(file).MaxOfflineRemindMinute;
        const PvGameSetting s = LoadGameSetting(file);
        // Any name other than BuildVersion reads BundleVersion here, so another integer setting
        // needs a branch both here and in Default.
        return member == "BuildVersion" ? s.BuildVersion : s.BundleVersion;
    }
    // Takes the expected value from a fresh struct instead of repeating the number, so changing a
    // default in the type does not break these tests.
    static int Default(const std::string& member) {
        if (member == "MaxOfflineRemindMinute") return GameConfig{}.MaxOfflineRemindMinute;
        return member == "BuildVersion" ? PvGameSetting{}.BuildVersion : PvGameSetting{}.BundleVersion;
    }

    engine::LogCapture logs;
    testsupport::TempDir dir;
};

TEST_F(ConfigAssetsTest, ANumberOutOfRangeOrOfTheWrongKindIsLoggedOnceAndTakesItsDefault) {
    struct Case {
        const char* asset;
        const char* member;
        std::string value;
        std::string shown;  // how the warning writes the value
        const char* range;
    };
    // The numbers sit just past a bound (1000001, -1, 0) or beyond what an int holds. 2147483648
    // is one more than the largest 32-bit int, and 18446744073709551615 is the largest 64-bit
    // unsigned value, which would turn into -1 if narrowed to int. The range has to be checked
    // before any such conversion.
    const Case cases[] = {
        {kSettings, "BuildVersion", "10000000000", "10000000000", "from 0 to 1000000"},
        {kSettings, "BuildVersion", "1000001", "1000001", "from 0 to 1000000"},
        {kSettings, "BuildVersion", "-1", "-1", "from 0 to 1000000"},
        {kSettings, "BuildVersion", "\"7\"", "\"7\"", "from 0 to 1000000"},
        {kSettings, "BuildVersion", "true", "true", "from 0 to 1000000"},
        {kSettings, "BuildVersion", "null", "null", "from 0 to 1000000"},
        {kSettings, "BundleVersion", "2147483648", "2147483648", "from 0 to 10000"},
        {kSettings, "BundleVersion", "18446744073709551615", "18446744073709551615", "from 0 to 10000"},
        {kSettings, "BundleVersion", "2.5", "2.5", "from 0 to 10000"},
        {kSettings, "BundleVersion", "[1, 2]", "an array of 2 elements", "from 0 to 10000"},
        {kSettings, "BundleVersion", "{\"v\": 1}", "an object of 1 member", "from 0 to 10000"},
        {kConfig, "MaxOfflineRemindMinute", "40000000", "40000000", "from 1 to 43200"},
        {kConfig, "MaxOfflineRemindMinute", "0", "0", "from 1 to 43200"},
        {kConfig, "MaxOfflineRemindMinute", "-720", "-720", "from 1 to 43200"},
        {kConfig, "MaxOfflineRemindMinute", "1e300", "1e+300", "from 1 to 43200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " = " + c.value);
        // Drops the previous case's warning, so that the count below covers this load alone.
        logs.Clear();
        EXPECT_EQ(Load(c.asset, c.member, c.value), Default(c.member));
        // An assertion, not an expectation, since the record is indexed right after it.
        ASSERT_EQ(logs.Records().size(), 1u);
        const engine::LogRecord& warning = logs.Records()[0];
        EXPECT_EQ(warning.level, engine::LogLevel::Warning);
        EXPECT_NE(warning.text.find(c.asset), std::string::npos) << warning.text;
        // The quote before the name and the comma after the value make this match the exact value,
        // so a warning that showed 10000000000 could not pass for one showing 1.
        EXPECT_NE(warning.text.find(std::string("'") + c.member + "' is " + c.shown + ","), std::string::npos)
            << warning.text;
        EXPECT_NE(warning.text.find(c.range), std::string::npos) << warning.text;
    }
}

TEST_F(ConfigAssetsTest, NumbersWithinRangeAreKeptQuietlyUpToTheBounds) {
    struct Case {
        const char* asset;
        const char* member;
        int value;
    };
    // The lowest and highest accepted value of each member. A zero version is valid, while the
    // reminder starts at 1.
    const Case cases[] = {
        {kSettings, "BuildVersion", 0},          {kSettings, "BuildVersion", 1'000'000},
        {kSettings, "BundleVersion", 0},         {kSettings, "BundleVersion", 10'000},
        {kConfig, "MaxOfflineRemindMinute", 1}, {kConfig, "MaxOfflineRemindMinute", 43'200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " = " + std::to_string(c.value));
        EXPECT_EQ(Load(c.asset, c.member, std::to_string(c.value)), c.value);
    }
    // The log is not cleared inside the loop, so this one check covers all six loads.
    EXPECT_TRUE(logs.Records().empty());
}

TEST_F(ConfigAssetsTest, AnEmptyAssetGivesTheDefaultsOfTheTypes) {
    for (const char* member : {"BuildVersion", "BundleVersion", "MaxOfflineRemindMinute"}) {
        SCOPED_TRACE(member);
        const auto file = dir.path() / "empty.json";
        std::ofstream(file) << "{}";
        // The same empty object is given to both loaders, and the member name decides which loader
        // and field are compared.
        const int loaded = std::string(member) == "MaxOfflineRemindMinute" ? LoadGameConfig(file).MaxOfflineRemindMinute
                           : std::string(member) == "BuildVersion"         ? LoadGameSetting(file).BuildVersion
                                                                           : LoadGameSetting(file).BundleVersion;
        EXPECT_EQ(loaded, Default(member));
    }
    // A missing member is not a refused one: it takes its default without a warning.
    EXPECT_TRUE(logs.Records().empty());
}

TEST_F(ConfigAssetsTest, AHugeOrDeepValueIsDescribedBrieflyNotDumped) {
    struct Case {
        const char* member;
        std::string value;
        std::string shown;
    };
    // Covers numeric and text members alike. In the last case the sibling "b" makes the outer
    // object count 2 members, however deep "a" goes. The long string is reported by its length and
    // first few characters.
    const Case cases[] = {
        {"BuildVersion", Nested(kDepth), "an array of 1 element"},
        {"PackageName", Nested(kDepth), "an array of 1 element"},
        {"BuildVersion", "\"" + std::string(100'000, 'x') + "\"", "a string of 100000 bytes starting \"xxxx"},
        {"StoreHost", "{\"a\": " + Nested(kDepth) + ", \"b\": 2}", "an object of 2 members"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        logs.Clear();
        const auto file = dir.path() / kSettings;
        std::ofstream(file) << "{\"" << c.member << "\": " << c.value << "}";
        const PvGameSetting s = LoadGameSetting(file);
        // Each file holds only one member, so all three fields should be at their defaults: one
        // because it was refused, the others because they are absent.
        EXPECT_EQ(s.BuildVersion, PvGameSetting{}.BuildVersion);
        EXPECT_EQ(s.PackageName, PvGameSetting{}.PackageName);
        EXPECT_EQ(s.StoreHost, PvGameSetting{}.StoreHost);
        // This count ties the warning to the member, and the next check shows that nothing else
        // was logged. It also guards the indexing below.
        ASSERT_EQ(logs.Count(engine::LogLevel::Warning, c.member), 1);
        EXPECT_EQ(logs.Records().size(), 1u);
        EXPECT_NE(logs.Records()[0].text.find(c.shown), std::string::npos) << logs.Records()[0].text;
        // The values run to 100,000 characters or more, so a message that included one whole would
        // far exceed this limit. The folder's length is allowed for separately.
        EXPECT_LT(logs.Records()[0].text.size(), 300u + dir.path().string().size());
    }
}

TEST_F(ConfigAssetsTest, AStringOfTheWrongKindKeepsItsDefault) {
    const auto file = dir.path() / kSettings;
    // A valid member beside the wrong one shows that refusal works member by member: GameVersion
    // is still read from the same file.
    std::ofstream(file) << R"({"PackageName": 5, "GameVersion": "2.1"})";
    const PvGameSetting s = LoadGameSetting(file);
    EXPECT_EQ(s.PackageName, PvGameSetting{}.PackageName);
    EXPECT_EQ(s.GameVersion, "2.1");
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "'PackageName' is 5, not a string"), 1);
    EXPECT_EQ(logs.Records().size(), 1u);
}

TEST_F(ConfigAssetsTest, TheShippedAssetsReadCleanly) {
    // Reads from the asset folder, not the temporary one. The expected values below are written
    // out, so an intended change to a shipped asset has to be made here too.
    const PvGameSetting s = LoadGameSetting(AssetFolder() / kSettings);
    const GameConfig c = LoadGameConfig(AssetFolder() / kConfig);
    EXPECT_EQ(s.GameVersion, "1.0");
    EXPECT_EQ(s.BuildVersion, 0);
    EXPECT_EQ(s.BundleVersion, 1);
    EXPECT_EQ(c.MaxOfflineRemindMinute, 720);
    // Also fails if a shipped number drifts out of its accepted range, since that would log a
    // warning.
    EXPECT_TRUE(logs.Records().empty());
}

}  // namespace
