// When progress can't be saved (a read-only store, another writer, another
// game on the folder, a full disk, a file that is no store), the game keeps
// what can be read and tells the player, through the engine's own store.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/store/DataFolderLock.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/CoreServices.h"
#include "game/core/Database.h"
#include "tests/support/FillableDisk.h"
#include "tests/support/TestWorld.h"

namespace ovorun {
namespace {

namespace fs = std::filesystem;
using engine::StoreFault;
using ::testing::HasSubstr;

// Collects what the player would be told. Each message is copied into a string because a
// string_view does not own its text.
struct NoticeRecorder : SaveProblemNotice {
    std::vector<std::string> messages;
    void ShowSaveProblem(std::string_view message) override { messages.emplace_back(message); }
};

// Binary mode here and in WriteBytes keeps the database bytes unchanged on the way through.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// One way of breaking a saved store, with the results expected at load and at the later saves.
struct Case {
    const char* name;
    StoreFault fault;
    bool progressLoads;  // a save that can be read is played on, not Level 1
    bool toldAtLoad;     // known from opening, before any save
    // Spoils the folder's saved store; what it returns keeps it so while it lives.
    std::function<std::shared_ptr<void>(const fs::path& folder)> spoil;
};

TEST(DatabaseSaveProblem, TheSavedLevelIsKeptAndThePlayerToldWhyProgressIsNotSaved) {
    // Declared outside the loop so that it spans every case; the full-disk case switches its
    // static flag on and off.
    testsupport::FillableDisk disk;
    const Case cases[] = {
        {"a write version SQLite can't write", StoreFault::ReadOnly, true, true,
         [](const fs::path& folder) {
             // Bytes 18 and 19 of an SQLite header are the write and read format versions. SQLite
             // opens a file whose write version is above 2 as read-only, and a read version of 1
             // keeps it readable.
             std::string bytes = ReadBytes(folder / "ovorun.db");
             bytes[18] = 3;
             bytes[19] = 1;
             WriteBytes(folder / "ovorun.db", bytes);
             return std::shared_ptr<void>();
         }},
        {"another connection holding a write transaction", StoreFault::Busy, true, true,
         [](const fs::path& folder) {
             sqlite3* db = nullptr;
             sqlite3_open((folder / "ovorun.db").c_str(), &db);
             // BEGIN IMMEDIATE takes the write lock at once, so other connections cannot write.
             // The DELETE is never committed, so they still see the saved row, and closing the
             // connection rolls it back.
             EXPECT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE; DELETE FROM kv", nullptr, nullptr, nullptr), SQLITE_OK);
             return std::shared_ptr<void>(db, [](void* held) { sqlite3_close(static_cast<sqlite3*>(held)); });
         }},
        {"another game on the folder", StoreFault::InUse, true, true,
         [](const fs::path& folder) {
             StoreFault fault;
             // The cast shares ownership with the original pointer, so the folder lock is held
             // until the returned pointer is released.
             return std::static_pointer_cast<void>(
                 std::shared_ptr<engine::DataFolderLock>(engine::DataFolderLock::Acquire(folder, fault)));
         }},
        {"a full disk", StoreFault::Full, true, false,
         [](const fs::path&) {
             testsupport::FillableDisk::full = true;
             // A shared_ptr built with a deleter runs it even when the pointer is null, so the
             // disk stops being full when the case ends, including after a failed assertion.
             return std::shared_ptr<void>(nullptr, [](void*) { testsupport::FillableDisk::full = false; });
         }},
        {"a garbage header", StoreFault::NotAStore, false, true,
         [](const fs::path& folder) {
             WriteBytes(folder / "ovorun.db", "\x01 not a store" + std::string(5000, '\xAB'));
             return std::shared_ptr<void>();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TestWorld world;
        const fs::path folder = world.dataDir().path();
        {
            // The enclosing block closes this store before the folder is spoiled. Level 7 differs
            // from a new game's, so a load that fell back to defaults would show.
            auto store = engine::KeyValueStore::Open(folder / "ovorun.db");
            ASSERT_TRUE(store);
            GameData saved;
            saved.User.Level = 7;
            ASSERT_TRUE(Database::Save(*store, saved));
        }
        // Declared after `world`, so the fault is lifted before the world is torn down.
        const std::shared_ptr<void> keep = c.spoil(folder);
        NoticeRecorder notice;
        world.engine().Provide<SaveProblemNotice>(&notice);

        const std::optional<GameData> loaded = Database::LoadData();
        ASSERT_EQ(loaded.has_value(), c.progressLoads);
        if (loaded) {
            EXPECT_EQ(loaded->User.Level, 7);
        }
        EXPECT_EQ(notice.messages.size(), c.toldAtLoad ? 1u : 0u);

        // With the garbage file nothing was loaded, so the save starts from a new game.
        GameData next = loaded.value_or(GameData());
        next.User.Level = 8;
        // A fault known from opening fails the first save; one the writer thread
        // meets is heard of when the game next saves.
        EXPECT_EQ(Database::SaveData(next), !c.toldAtLoad);
        // Flushing lets the writer thread meet the full disk before the next save, which then has
        // a fault to report. The store pointer may be null, hence the check.
        if (engine::KeyValueStore* store = world.engine().store()) store->Flush();
        // Once the fault is known, each further save must fail as well; the log count below shows
        // that repeating it adds no second error.
        EXPECT_FALSE(Database::SaveData(next));
        EXPECT_FALSE(Database::SaveData(next));
        ASSERT_FALSE(notice.messages.empty());
        EXPECT_EQ(notice.messages.front(), Database::SaveProblemMessage(c.fault));
        EXPECT_THAT(notice.messages.front(), HasSubstr(engine::Describe(c.fault)));
        EXPECT_EQ(world.Errors(), 1) << "said once in the log";
        EXPECT_EQ(world.logs().Count(engine::LogLevel::Error, folder.string()), 1) << "naming the folder";
        // `notice` is destroyed before `world`, so the engine's pointer to it is withdrawn first.
        world.engine().Provide<SaveProblemNotice>(nullptr);
    }
}

TEST(DatabaseSaveProblem, AWorkingStoreTellsThePlayerNothing) {
    testsupport::TestWorld world;
    NoticeRecorder notice;
    world.engine().Provide<SaveProblemNotice>(&notice);
    // Nothing has been saved yet, so an empty result is the normal first start and not a problem
    // to report.
    EXPECT_FALSE(Database::LoadData().has_value());
    EXPECT_TRUE(Database::SaveData(GameData()));
    EXPECT_TRUE(Database::LoadData().has_value());
    EXPECT_TRUE(notice.messages.empty());
    EXPECT_EQ(world.Errors(), 0);
}

}  // namespace
}  // namespace ovorun
