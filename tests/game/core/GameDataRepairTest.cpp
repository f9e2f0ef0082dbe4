/*
 * Checks what Database::Load does with stored documents that parse but hold impossible values, are
 * extremely deep or large, or sit in a row of another type. Each case clears the store, writes one
 * row, loads it under a log capture, and compares the result with a default document plus the
 * expected changes. The original must survive under a backup key every time. Repaired values
 * produce one warning, while a document or member that cannot be read produces one error.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/Database.h"
#include "game/core/GameDataJson.h"
#include "game/core/GameManager.h"
#include "game/flow/WorldManager.h"
#include "tests/support/TempDir.h"

namespace ovorun {
namespace {

using ::testing::HasSubstr;

// The limit used for repairs and the number the world uses must agree, or valid egg entries would
// be dropped on load. A change to only one of them stops the build.
static_assert(GameDataLimits::kEggKinds == static_cast<int>(WorldManager::kEggKindsPerWorld));

// One store per case, and what a load of the stored "GameData" row left behind.
class GameDataRepairTest : public ::testing::Test {
protected:
    void SetUp() override {
        store_ = engine::KeyValueStore::Open(dir_.path() / "ovorun.db");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use store_ without
        // checking it.
        ASSERT_NE(store_, nullptr);
    }

    std::vector<std::string> Backups() const {
        std::vector<std::string> keys;
        for (auto& key : store_->Keys())
            if (key.starts_with(Database::kCorruptKeyPrefix)) keys.push_back(key);
        return keys;
    }

    // Declared before store_, so the store is destroyed first, while its directory still exists.
    testsupport::TempDir dir_;
    std::unique_ptr<engine::KeyValueStore> store_;
};

// Wraps the inner text in depth pairs of brackets: Nested(2, "1") gives [[1]].
std::string Nested(int depth, const std::string& inside = "") {
    return std::string(static_cast<size_t>(depth), '[') + inside + std::string(static_cast<size_t>(depth), ']');
}

// A list of n copies of one entry.
std::string List(int n, const std::string& entry) {
    std::string text = "[";
    // Puts a comma before every entry but the first: List(3, "1") gives [1,1,1].
    for (int i = 0; i < n; ++i) text += (i ? "," : "") + entry;
    return text + "]";
}

struct RepairCase {
    const char* text;
    const char* named;  // a fragment of the one warning
    std::function<void(GameData&)> expect;  // applied to defaults
};

TEST_F(GameDataRepairTest, OutOfRangeValuesAreRepairedWithOneWarningAndTheOriginalKept) {
    // The long name is 1 + 100 * 2 = 201 bytes and the limit is 64. A cut at 64 would fall inside
    // a character, so 1 + 31 * 2 = 63 bytes are expected.
    const std::string e = "\xC3\xA9";  // two bytes of UTF-8
    std::string longName = "a";
    for (int i = 0; i < 100; ++i) longName += e;
    // Must outlive the table below, which keeps only a pointer to its characters.
    const std::string longNameDoc = R"({"User": {"Name": ")" + longName + R"("}})";
    std::string cutName = "a";
    for (int i = 0; i < 31; ++i) cutName += e;  // 63 bytes: the 64th would split a character

    // Where the expectation changes nothing, the bad value falls back to its default; elsewhere it
    // moves to the nearest limit, so 7 keys become 3 and a volume of -40 becomes 0. Lists lose
    // entries out of range and repeats but keep their order: [3, -1, 10, 3, 9] gives 3 and 9. Of
    // two Money members the later, 9, counts. When several values are bad, the single warning must
    // still name the one listed.
    const RepairCase cases[] = {
        {R"({"User": {"Level": 0}})", "User.Level", [](GameData&) {}},
        {R"({"User": {"Level": -5, "Money": -7}})", "User.Money", [](GameData&) {}},
        {R"({"Setting": {"MusicVolume": -40, "SoundVolume": 1e30}})", "Setting.SoundVolume",
         [](GameData& d) { d.Setting.MusicVolume = 0.0f; d.Setting.SoundVolume = 1.0f; }},
        {longNameDoc.c_str(), "User.Name", [&](GameData& d) { d.User.Name = cutName; }},
        {R"({"User": {"Money": 5, "Level": 3, "Money": 9}})", "User.Money",
         [](GameData& d) { d.User.Money = 9; d.User.Level = 3; }},
        {R"({"User": {"numberOfKey": -1}})", "User.numberOfKey", [](GameData&) {}},
        {R"({"User": {"numberOfKey": 7}})", "User.numberOfKey", [](GameData& d) { d.User.numberOfKey = 3; }},
        {R"({"User": {"PlayTimeForGift": -3, "SessionPlayed": -2, "goToShopTimeInSession": -1}})",
         "User.SessionPlayed", [](GameData&) { }},
        {R"({"User": {"PlayTimeForGift": -3}})", "User.PlayTimeForGift",
         [](GameData& d) { d.User.PlayTimeForGift = 0.0f; }},
        {R"({"User": {"HatOwned": [3, -1, 10, 3, 9], "hatInUse": 42}})", "User.HatOwned",
         [](GameData& d) { d.User.HatOwned = {3, 9}; }},
        {R"({"User": {"PetOwned": [13, 14], "WingOwned": [0, 0], "EggOpened": [0, 5, 6, 0]}})", "User.EggOpened",
         [](GameData& d) { d.User.PetOwned = {13}; d.User.WingOwned = {0}; d.User.EggOpened = {0, 5}; }},
        {R"({"User": {"petInUse": -2, "wingInUse": 10}})", "User.wingInUse", [](GameData&) {}},
        // A worn item the player does not own is taken off; everything else stays.
        {R"({"User": {"Money": 900, "HatOwned": [1, 4], "hatInUse": 3, "PetOwned": [2], "petInUse": 2}})",
         "User.hatInUse: 3 is not in HatOwned",
         [](GameData& d) { d.User.Money = 900; d.User.HatOwned = {1, 4}; d.User.PetOwned = {2}; d.User.petInUse = 2; }},
        {R"({"User": {"WingOwned": [], "wingInUse": 0, "PetOwned": [5, 5], "petInUse": 7}})", "User.petInUse",
         [](GameData& d) { d.User.PetOwned = {5}; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text).substr(0, 120));
        // All cases share one store, so the previous case's document and backup are removed first.
        for (const auto& key : store_->Keys()) store_->DeleteKey(key);
        store_->SetString(Database::kKey, c.text);
        ASSERT_TRUE(store_->Save());

        engine::LogCapture log;
        const auto loaded = Database::Load(*store_);
        ASSERT_TRUE(loaded.has_value());
        GameData expected;
        // The stamp depends on when Load ran, so it is taken from the result before the
        // comparison.
        expected.User.LastTimeLogOut = loaded->User.LastTimeLogOut;
        c.expect(expected);
        EXPECT_EQ(ToJson(*loaded), ToJson(expected));

        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1);
        const auto backups = Backups();
        ASSERT_EQ(backups.size(), 1u);
        // The backup holds the text as stored, from before any repair.
        EXPECT_EQ(store_->GetString(backups[0]), c.text);
        EXPECT_THAT(log.Records().back().text, HasSubstr(c.named));
        EXPECT_THAT(log.Records().back().text, HasSubstr(backups[0]));

        // The repaired document loads cleanly once saved.
        ASSERT_TRUE(Database::Save(*store_, *loaded));
        log.Clear();
        // A repaired document must need no further repair; otherwise every later start would warn
        // and add another backup.
        EXPECT_TRUE(Database::Load(*store_) == *loaded);
        EXPECT_THAT(log.Records(), ::testing::IsEmpty());
    }
}

TEST_F(GameDataRepairTest, DeepOrHugeDocumentsAreKeptAsBackupAndStartFromDefaults) {
    const std::string huge(1'000'000, 'x');
    // Each case is costly in its own way: nesting with or without a document around it, a huge
    // string or list where a number belongs, 100,000 bad entries in one list, and a huge string
    // that is never closed. In the second, Money 5 comes before the nesting and is still not used,
    // so the whole document is refused.
    const std::string cases[] = {
        Nested(100'000),
        R"({"User": {"Money": 5, "HatOwned": )" + Nested(100'000, "1") + "}}",
        R"({"User": {"Money": ")" + huge + R"("}})",
        R"({"User": {"Money": )" + List(200'000, "1") + "}}",
        R"({"User": {"HatOwned": )" + List(100'000, R"("x")") + "}}",
        R"({"User": {"Name": ")" + huge,
    };
    for (const std::string& text : cases) {
        // Keeps a failure message from printing a megabyte of input.
        SCOPED_TRACE(text.substr(0, 40));
        for (const auto& key : store_->Keys()) store_->DeleteKey(key);
        store_->SetString(Database::kKey, text);

        engine::LogCapture log;
        const auto loaded = Database::Load(*store_);
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(loaded->User.Money, 0);
        EXPECT_EQ(loaded->User.HatOwned, std::vector<int>{});
        const auto backups = Backups();
        ASSERT_EQ(backups.size(), 1u);
        // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both huge strings on a
        // mismatch.
        EXPECT_TRUE(store_->GetString(backups[0]) == text);
        // One error even for the list with 100,000 bad entries, so the problems cannot be logged
        // one by one.
        ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
        // The log line names the fault without carrying the value.
        EXPECT_LT(log.Records().back().text.size(), 2000u);
    }
}

TEST_F(GameDataRepairTest, ARowOfAnotherTypeIsKeptByteForByte) {
    const struct {
        std::function<void(engine::KeyValueStore&)> write;
        const char* bytes;
    } cases[] = {
        {[](engine::KeyValueStore& s) { s.SetInt(Database::kKey, 42); }, "42"},
        {[](engine::KeyValueStore& s) { s.SetFloat(Database::kKey, 0.5f); }, "0.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        for (const auto& key : store_->Keys()) store_->DeleteKey(key);
        c.write(*store_);

        engine::LogCapture log;
        const auto loaded = Database::Load(*store_);
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(loaded->User.Level, 1);
        const auto backups = Backups();
        ASSERT_EQ(backups.size(), 1u);
        // The backup is a string row with the number's text, 42 or 0.5; the fallback would show up
        // if it had kept the numeric type.
        EXPECT_EQ(store_->GetString(backups[0], "<not a string>"), c.bytes);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    }
}

}  // namespace
}  // namespace ovorun
