/*
 * Saves and loads the game document through a real key-value store file in a temporary directory.
 * The document becomes JSON text in one row under Database::kKey and is read back, often from a
 * reopened store so that the check sees what was committed. Text that cannot be read in full must
 * be copied to a timestamped backup key and logged as one error, while Load returns what could be
 * kept over the defaults. The last test saves through a running engine and checks when an observer
 * is told.
 */
#include "game/core/Database.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreWriter.h"
#include "game/core/CoreServices.h"
#include "game/core/GameDataJson.h"
#include "tests/support/TempDir.h"

namespace ovorun {
namespace {

using ::testing::HasSubstr;

std::vector<std::string> BackupKeys(const engine::KeyValueStore& store) {
    std::vector<std::string> keys;
    for (auto& key : store.Keys()) {
        if (key.starts_with(Database::kCorruptKeyPrefix)) keys.push_back(key);
    }
    return keys;
}

// Differs from the defaults (Money 950 against 0, SoundVolume 0.25 against 0.7), so a load that
// fell back to defaults would not compare equal.
GameData Sample() {
    GameData data;
    data.User.Money = 950;
    data.User.Name = "Ovo";
    data.User.HatOwned = {1, 2, 5};
    // Ten million ticks make a second, so this is 1,700,000,000 seconds after the epoch on a clock
    // two and a half hours behind UTC.
    data.User.LastTimeLogOut = DateTime(DateTime::Instant(DateTime::Ticks(17'000'000'000'000'000)), -150);
    data.Setting.SoundVolume = 0.25f;
    data.Setting.AndroidPNIndexes = {{PushNotificationType::REMIND_COMEBACK, 2}};
    return data;
}

class DatabaseTest : public ::testing::Test {
protected:
    // Uses the same path on each call, so a later store sees what an earlier one committed. The
    // null check is an EXPECT because gtest's ASSERT macros need a function returning void.
    std::unique_ptr<engine::KeyValueStore> Open() {
        auto store = engine::KeyValueStore::Open(dir_.path() / "ovorun.db");
        EXPECT_NE(store, nullptr);
        return store;
    }

    testsupport::TempDir dir_;
};

TEST_F(DatabaseTest, NothingSavedLoadsNone) {
    auto store = Open();
    EXPECT_FALSE(Database::Load(*store).has_value());
}

TEST_F(DatabaseTest, SaveIsDurableAndLoadSaveKeepsTheText) {
    const GameData data = Sample();
    {
        // Closed at the end of the block, so the text compared below comes from the file.
        auto store = Open();
        ASSERT_TRUE(Database::Save(*store, data));
    }
    auto store = Open();
    const std::string stored = store->GetString(Database::kKey);
    EXPECT_EQ(stored, ToJson(data));

    engine::LogCapture log;
    const auto loaded = Database::Load(*store);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_TRUE(*loaded == data);
    // Saving the loaded copy must reproduce the stored text exactly; a value lost or reformatted
    // on the way in would show here.
    ASSERT_TRUE(Database::Save(*store, *loaded));
    EXPECT_EQ(store->GetString(Database::kKey), stored);
    EXPECT_THAT(BackupKeys(*store), ::testing::IsEmpty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

struct CorruptCase {
    const char* name;
    std::string text;
    std::string problem;
    int money;  // what survives of the document
};

TEST_F(DatabaseTest, DamagedTextIsBackedUpBeforeAnythingElse) {
    const std::string good = ToJson(Sample());
    // Half of a valid document leaves its JSON unclosed, so nothing of it is used and Money is 0,
    // not 950. The last case does parse: Money 40 is kept, while Level and HatOwned hold the wrong
    // kind and stay at their defaults.
    const CorruptCase cases[] = {
        {"not JSON", "\x01 definitely not json", "JSON", 0},
        {"truncated", good.substr(0, good.size() / 2), "JSON", 0},
        {"empty", "", "JSON", 0},
        {"wrong types", R"({"User": {"Money": 40, "Level": "high", "HatOwned": {}}})", "User.Level", 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A directory per case keeps one case's backup out of the next one's count.
        testsupport::TempDir dir;
        const auto file = dir.path() / "ovorun.db";
        {
            auto store = engine::KeyValueStore::Open(file);
            ASSERT_NE(store, nullptr);
            store->SetString(Database::kKey, c.text);
            ASSERT_TRUE(store->Save());

            engine::LogCapture log;
            const auto loaded = Database::Load(*store);
            ASSERT_TRUE(loaded.has_value());
            EXPECT_EQ(loaded->User.Money, c.money);
            EXPECT_EQ(loaded->User.Level, 1);
            EXPECT_EQ(loaded->User.Name, "Player");
            EXPECT_EQ(loaded->Setting.SoundVolume, 0.7f);

            const auto backups = BackupKeys(*store);
            ASSERT_EQ(backups.size(), 1u);
            // One error per load, even in the last case where two members are bad.
            ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
            const std::string& message = log.Records().back().text;
            EXPECT_THAT(message, HasSubstr(backups[0]));
            EXPECT_THAT(message, HasSubstr(c.problem));
            EXPECT_TRUE(DateTime::Parse(backups[0].substr(Database::kCorruptKeyPrefix.size())).has_value())
                << backups[0];
            // The store is left as it was; the caller decides when to save again.
            EXPECT_EQ(store->GetString(Database::kKey), c.text);
        }
        // Reopened without any further Save: the backup was committed by Load itself.
        auto store = engine::KeyValueStore::Open(file);
        const auto backups = BackupKeys(*store);
        ASSERT_EQ(backups.size(), 1u);
        // The fallback matches none of the texts, so a missing row fails here.
        EXPECT_EQ(store->GetString(backups[0], "<missing>"), c.text);
    }
}

TEST_F(DatabaseTest, RepeatedDamagedLoadsNeverOverwriteABackup) {
    auto store = Open();
    store->SetString(Database::kKey, "{");
    engine::LogCapture log;
    // Load leaves the damaged row in place, so each pass finds it again and must pick a backup key
    // not yet taken, however quickly the passes follow each other.
    for (int i = 0; i < 3; ++i) Database::Load(*store);
    EXPECT_EQ(BackupKeys(*store).size(), 3u);

    ASSERT_TRUE(Database::Save(*store, Sample()));
    for (const auto& key : BackupKeys(*store)) EXPECT_EQ(store->GetString(key), "{");
}

struct SavedTexts : SaveObserver {
    std::vector<std::string> texts;
    // Copies the text, because a string_view promises nothing after the call returns.
    void OnSaved(std::string_view storedText) override { texts.emplace_back(storedText); }
};

// The trace hears of a save when the game makes it, never when the disk
// answers, so a traced run replays exactly; the engine's shutdown commits it.
TEST_F(DatabaseTest, SavesAreHeardOfWhenMadeAndTheLastOneIsCommittedAtExit) {
    SavedTexts saved;
    GameData data = Sample();
    {
        engine::EngineConfig config;
        config.dataDir = dir_.path();
        engine::Engine engine(config);
        engine.Observe<SaveObserver>(&saved);
        ASSERT_NE(engine.store(), nullptr);
        std::promise<void> release;
        const std::shared_future<void> released = release.get_future().share();
        // Holds the writer at the Applied stage until release is set; a shared future can be
        // waited on at every commit. If an assertion leaves the block early, release is destroyed
        // before the engine, and the broken promise ends the wait as well.
        engine.store()->SetCommitHook([released](engine::CommitStage stage) {
            if (stage == engine::CommitStage::Applied) released.wait();
        });
        for (int money = 1; money <= 3; ++money) {
            data.User.Money = money;
            ASSERT_TRUE(Database::SaveData(data));
            ASSERT_EQ(saved.texts.size(), static_cast<size_t>(money)) << "told while the writer is held";
            EXPECT_EQ(saved.texts.back(), ToJson(data));
        }
        release.set_value();
        engine.StopObserving<SaveObserver>(&saved);
    }
    auto store = Open();
    const auto loaded = Database::Load(*store);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->User.Money, 3);
}

}  // namespace
}  // namespace ovorun
