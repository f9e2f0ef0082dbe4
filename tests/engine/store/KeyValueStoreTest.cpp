/*
 * Exercises the key-value store on real SQLite files: typed values, durability, failed commits,
 * read-only and refused files, and the choice of data folder. Reads see writes at once, Save hands
 * them to a writer thread, and Flush waits for the commits and tells how they went, so a test that
 * looks at the disk saves and flushes before it opens a second, read-only store. A commit hook
 * lets tests hold or slow the writer, and FillableDisk::full makes its commits fail. Closing a
 * writable store commits what is left, which is why many tests reopen the file after an inner
 * scope.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreWriter.h"
#include "tests/support/FillableDisk.h"
#include "tests/support/TempDir.h"

using namespace engine;
using testsupport::FillableDisk;
namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace

TEST(KeyValueStoreTest, TypedValuesRoundTripAndOtherTypesGiveTheFallback) {
    using Value = std::variant<std::string, float, int>;
    struct Case {
        std::string key;
        Value value;
    };
    // The byte string's length is given because it holds a NUL, at which the constructor would
    // otherwise stop: a, NUL, b, a space and the two bytes of an accented letter make 6.
    const Case cases[] = {
        {"name", std::string("Ovo")},
        {"", std::string("empty key")},
        {"blank", std::string()},
        {"bytes", std::string("a\0b \xC3\xA9", 6)},
        {"speed", 12.5f},
        {"negativeZero", -0.0f},
        {"huge", std::numeric_limits<float>::max()},
        {"infinite", -std::numeric_limits<float>::infinity()},
        {"nan", std::numeric_limits<float>::quiet_NaN()},
        {"coins", 42},
        {"lowest", INT_MIN},
        {"highest", INT_MAX},
        {"retyped", 7},  // first written as a string below
    };
    testsupport::TempDir dir;
    const fs::path file = dir.path() / "store.db";
    {
        auto store = KeyValueStore::Open(file);
        ASSERT_TRUE(store);
        // Written as a string first, so the 7 that follows has to replace the type as well as the
        // value; otherwise GetString would still find "seven".
        store->SetString("retyped", "seven");
        for (const Case& c : cases) {
            if (auto* s = std::get_if<std::string>(&c.value)) store->SetString(c.key, *s);
            if (auto* f = std::get_if<float>(&c.value)) store->SetFloat(c.key, *f);
            if (auto* i = std::get_if<int>(&c.value)) store->SetInt(c.key, *i);
        }
        ASSERT_TRUE(store->Save());
    }
    auto store = KeyValueStore::Open(file);
    ASSERT_TRUE(store);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const auto* s = std::get_if<std::string>(&c.value);
        const auto* f = std::get_if<float>(&c.value);
        const auto* i = std::get_if<int>(&c.value);
        // Each key is read as all three types, and only its own may match. For coins that gives
        // "fallback", 0.25f and 42.
        EXPECT_EQ(store->GetString(c.key, "fallback"), s ? *s : "fallback");
        // Compared by bits, since a NaN equals nothing, not even itself, and -0.0f equals 0.0f: a
        // plain comparison would fail on the first and miss a lost sign on the second.
        EXPECT_EQ(std::bit_cast<uint32_t>(store->GetFloat(c.key, 0.25f)), std::bit_cast<uint32_t>(f ? *f : 0.25f));
        EXPECT_EQ(store->GetInt(c.key, -1), i ? *i : -1);
    }
    EXPECT_EQ(store->GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(store->GetFloat("missing", 0.25f), 0.25f);
    EXPECT_EQ(store->GetInt("missing", -1), -1);
}

TEST(KeyValueStoreTest, GetRawGivesTheStoredBytesOfAnyType) {
    testsupport::TempDir dir;
    auto store = KeyValueStore::Open(dir.path() / "store.db");
    ASSERT_TRUE(store);
    const std::string bytes("a\0b \xC3\xA9", 6);
    store->SetString("text", bytes);
    store->SetString("blank", "");
    store->SetInt("coins", -42);
    store->SetFloat("speed", 12.5f);
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(store->GetRaw("text"), bytes);
    EXPECT_EQ(store->GetRaw("blank"), "");
    EXPECT_EQ(store->GetRaw("coins"), "-42");
    EXPECT_EQ(store->GetRaw("speed"), "12.5");
    // An unset key gives no value at all, which keeps it apart from blank, set to an empty string.
    EXPECT_EQ(store->GetRaw("missing"), std::nullopt);
}

TEST(KeyValueStoreTest, OnlySavedWritesAreDurableAndClosingSavesTheRest) {
    testsupport::TempDir dir;
    const fs::path file = dir.path() / "made" / "on" / "open" / "store.db";
    {
        auto store = KeyValueStore::Open(file);
        ASSERT_TRUE(store);
        store->SetInt("saved", 1);
        ASSERT_TRUE(store->Save());
        ASSERT_TRUE(store->Flush());
        // Neither change is saved by a call; the end of this scope closes the store, and that is
        // what commits them for the reopen below.
        store->SetInt("pending", 2);
        store->DeleteKey("saved");
        EXPECT_EQ(store->GetInt("pending"), 2);  // reads see unsaved writes
        EXPECT_FALSE(store->HasKey("saved"));
        {
            // A second reader sees the file as a crash right now would leave it.
            auto onDisk = KeyValueStore::Open(file, KeyValueStore::Access::ReadOnly);
            ASSERT_TRUE(onDisk);
            EXPECT_EQ(onDisk->GetInt("saved"), 1);
            EXPECT_FALSE(onDisk->HasKey("pending"));
        }
    }
    auto store = KeyValueStore::Open(file);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("pending"), 2);
    EXPECT_FALSE(store->HasKey("saved"));
}

TEST(KeyValueStoreTest, AFailedSaveKeepsItsWritesPendingForTheNextSave) {
    FillableDisk disk;
    testsupport::TempDir dir;
    const fs::path file = dir.path() / "store.db";
    {
        auto store = KeyValueStore::Open(file);
        ASSERT_TRUE(store);
        // Set and deleted within one batch, so coins must be absent both while the batch is
        // pending and after it is saved.
        store->SetInt("coins", 10);
        store->SetString("progress", std::string(50000, 'p'));  // more than fits in memory pages
        store->DeleteKey("coins");
        store->SetInt("gems", 3);
        FillableDisk::full = true;
        {
            LogCapture log;
            // The commit fails on the writer thread; the frame thread hears of it
            // when it next asks, and its Save() then says so at once.
            EXPECT_TRUE(store->Save());
            EXPECT_FALSE(store->Flush());
            EXPECT_EQ(store->fault(), StoreFault::Full);
            EXPECT_EQ(log.Count(LogLevel::Error, file.string()), 1) << "logged here, on the frame thread";
            // False already, because the Flush above brought the failure to this thread. The next
            // Flush fails as well, and neither logs again, as it is the same run of failures.
            EXPECT_FALSE(store->Save());
            EXPECT_FALSE(store->Flush());
            EXPECT_EQ(log.Count(LogLevel::Error, file.string()), 1) << "once for a run of failures";
            auto onDisk = KeyValueStore::Open(file, KeyValueStore::Access::ReadOnly);
            ASSERT_TRUE(onDisk);
            EXPECT_TRUE(onDisk->Keys().empty()) << "nothing of the failed batch is on disk";
        }
        // SQLite dropped its transaction; the store still holds and shows the writes.
        EXPECT_FALSE(store->HasKey("coins"));
        EXPECT_EQ(store->GetInt("gems"), 3);
        FillableDisk::full = false;
        EXPECT_FALSE(store->Save()) << "the failure heard last still stands";
        // With room again the pending batch goes through, and hearing of it clears the fault, so
        // the Save after this one is true again.
        EXPECT_TRUE(store->Flush());
        EXPECT_EQ(store->fault(), StoreFault::None);
        EXPECT_TRUE(store->Save());
    }
    auto store = KeyValueStore::Open(file);
    ASSERT_TRUE(store);
    // Keys are in name order: progress was written before gems but comes after it.
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"gems", "progress"}));
    EXPECT_EQ(store->GetString("progress").size(), 50000u);
}

// Holds the store's writer inside its commits (their writes applied, nothing
// committed) while shut, and counts the commits that went through.
class WriterGate {
public:
    // The hook keeps a pointer to this gate, whose destructor uses the store, so the gate can't be
    // copied and has to go before its store.
    explicit WriterGate(KeyValueStore& store) : store_(store) {
        store.SetCommitHook([this](CommitStage stage) { Pass(stage); });
    }
    // The order matters. Flush would wait for ever on a writer still held, so the gate opens
    // first; and the hook goes only after the flush, when no saved commit is left to call into a
    // gate that is being destroyed.
    ~WriterGate() {
        Open();
        store_.Flush();
        store_.SetCommitHook(nullptr);
    }
    WriterGate(const WriterGate&) = delete;
    WriterGate& operator=(const WriterGate&) = delete;

    void Shut() {
        const std::lock_guard lock(mutex_);
        shut_ = true;
    }
    void Open() {
        const std::lock_guard lock(mutex_);
        shut_ = false;
        changed_.notify_all();
    }
    // Call it after Shut and a Save, or it may wait for ever: on an open gate Pass raises and
    // lowers held_ under one lock, so nobody sees it.
    void WaitUntilHeld() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return held_; });
    }
    int commits() {
        const std::lock_guard lock(mutex_);
        return commits_;
    }

private:
    // Runs on the writer's thread as a commit reaches a stage. Committed is only counted; any
    // other stage stops here while the gate is shut. Waiting releases the mutex, so the test can
    // still call Open, commits and WaitUntilHeld.
    void Pass(CommitStage stage) {
        std::unique_lock lock(mutex_);
        if (stage == CommitStage::Committed) {
            ++commits_;
            return;
        }
        held_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return !shut_; });
        held_ = false;
    }

    KeyValueStore& store_;
    // Guards shut_, held_ and commits_, which the test and the writer's thread share.
    std::mutex mutex_;
    std::condition_variable changed_;
    bool shut_ = false;
    bool held_ = false;
    int commits_ = 0;
};

TEST(KeyValueStoreTest, SavesNeverWaitForACommitAndThoseMadeMeanwhileCoalesce) {
    testsupport::TempDir dir;
    const fs::path file = dir.path() / "store.db";
    {
        auto store = KeyValueStore::Open(file);
        ASSERT_TRUE(store);
        store->SetInt("level", 4);
        ASSERT_TRUE(store->Save());
        // Flushed before the gate exists, so that this commit is neither held nor counted.
        ASSERT_TRUE(store->Flush());

        WriterGate gate(*store);
        gate.Shut();
        store->SetString("progress", "save 0");
        ASSERT_TRUE(store->Save());
        gate.WaitUntilHeld();  // in the middle of that commit, its write transaction open
        // Only this thread can open the gate, so a Save that waited for a commit would hang here
        // at the first turn.
        for (int i = 1; i <= 100; ++i) {
            store->SetString("progress", "save " + std::to_string(i));
            EXPECT_TRUE(store->Save());
        }
        // Reads see every write at once, and the file is read while the writer holds its transaction.
        EXPECT_EQ(store->GetString("progress"), "save 100");
        EXPECT_EQ(store->GetInt("level"), 4);
        EXPECT_EQ(store->Keys(), (std::vector<std::string>{"level", "progress"}));
        {
            auto onDisk = KeyValueStore::Open(file, KeyValueStore::Access::ReadOnly);
            ASSERT_TRUE(onDisk);
            EXPECT_FALSE(onDisk->HasKey("progress")) << "nothing held is durable yet";
        }
        // Comes before the Flush, which can't return while the commit of "save 0" is held. Then
        // "save 1" to "save 100" go as one commit, which makes 2.
        gate.Open();
        ASSERT_TRUE(store->Flush());
        EXPECT_EQ(gate.commits(), 2) << "the held commit, then one for the hundred saves made meanwhile";
        EXPECT_EQ(store->GetString("progress"), "save 100");
    }
    auto store = KeyValueStore::Open(file);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetString("progress"), "save 100");
}

TEST(KeyValueStoreTest, ClosingCommitsTheLastSaveEvenBehindASlowDisk) {
    const struct {
        const char* name;
        bool savedLast;  // the last write was saved, or only written
    } cases[] = {{"saved last", true}, {"written after the last save", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        const fs::path file = dir.path() / "store.db";
        {
            auto store = KeyValueStore::Open(file);
            ASSERT_TRUE(store);
            // Each commit takes a few milliseconds, so closing finds one in progress and another waiting.
            store->SetCommitHook([](CommitStage stage) {
                // The loop below saves 20 times without waiting, far faster than 3 ms a commit, so
                // the writer is behind when the store closes.
                if (stage == CommitStage::Applied) std::this_thread::sleep_for(std::chrono::milliseconds(3));
            });
            for (int i = 0; i < 20; ++i) {
                store->SetInt("coins", i);
                ASSERT_TRUE(store->Save());
            }
            // In the second case this write is still pending when the scope ends, so only closing
            // can put it on disk.
            store->SetString("name", "Ovo");
            if (c.savedLast) {
                ASSERT_TRUE(store->Save());
            }
        }
        auto store = KeyValueStore::Open(file);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetInt("coins"), 19);
        EXPECT_EQ(store->GetString("name"), "Ovo");
    }
}

TEST(KeyValueStoreTest, CheckpointPutsSavedWritesIntoTheMainFile) {
    testsupport::TempDir dir;
    auto store = KeyValueStore::Open(dir.path() / "store.db");
    ASSERT_TRUE(store);
    store->SetString("level", "desert");
    ASSERT_TRUE(store->Save());
    // Asked for before the Flush, so that both the commit and the folding in of the log are done
    // when Flush returns, and the file can be copied with the store still open.
    store->Checkpoint();
    ASSERT_TRUE(store->Flush());
    // The main file alone, without its write-ahead log, holds the write.
    fs::copy_file(dir.path() / "store.db", dir.path() / "copy.db");
    auto copy = KeyValueStore::Open(dir.path() / "copy.db");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetString("level"), "desert");
}

TEST(KeyValueStoreTest, DeleteKeyHasKeyAndKeys) {
    testsupport::TempDir dir;
    auto store = KeyValueStore::Open(dir.path() / "store.db");
    ASSERT_TRUE(store);
    store->SetInt("b", 1);
    store->SetString("a", "x");
    store->SetFloat("c", 2.0f);
    store->DeleteKey("b");
    store->DeleteKey("never-set");
    EXPECT_TRUE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(store->GetInt("b", 9), 9);
    ASSERT_TRUE(store->Save());
    store.reset();
    store = KeyValueStore::Open(dir.path() / "store.db");
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"a", "c"}));
}

TEST(KeyValueStoreTest, AFileThatIsNoStoreIsRefusedAndLeftUntouched) {
    testsupport::TempDir dir;
    const fs::path foreign = dir.path() / "foreign.db";
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(foreign.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE scores(points INTEGER)", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    // Named like ours but laid out otherwise: refused only once its columns are read.
    const fs::path otherLayout = dir.path() / "other-layout.db";
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(otherLayout.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE kv(name TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    std::string damaged;
    {
        auto store = KeyValueStore::Open(dir.path() / "damaged.db");
        ASSERT_TRUE(store);
        // 200 values of 100 bytes come to 20000, enough for the file to reach beyond the 8192
        // bytes that the damage needs.
        for (int i = 0; i < 200; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'x'));
        ASSERT_TRUE(store->Save());
    }
    damaged = ReadBytes(dir.path() / "damaged.db");
    fs::remove(dir.path() / "damaged.db");
    ASSERT_GT(damaged.size(), 8192u);
    // Overwrites bytes 4096 to 8191. The first 4096, SQLite's header among them, stay as they
    // were, so looking at the header can't find the damage.
    damaged.replace(4096, 4096, std::string(4096, '\x5A'));

    // Strings holding a NUL are given with their length. The fake header is the 16 bytes that open
    // a SQLite file, followed by nonsense, so it passes a check of those bytes alone.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"garbage.db", std::string("\x01\x7F garbage \xFF\x00 bytes", 18) + std::string(5000, '\xAB')},
        {"text.db", "{\"coins\": 10}\n"},
        {"fake-header.db", std::string("SQLite format 3\0", 16) + std::string(4000, '\x13')},
        {"damaged.db", damaged},
        {"foreign.db", ReadBytes(foreign)},
        {"other-layout.db", ReadBytes(otherLayout)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir.path() / c.name;
        WriteBytes(file, c.bytes);
        LogCapture log;
        EXPECT_EQ(KeyValueStore::Open(file), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error, file.string()), 1);
        EXPECT_EQ(ReadBytes(file), c.bytes);
        // A write-ahead log left beside the file would show that the refused open had started to
        // use it as a store.
        EXPECT_FALSE(fs::exists(file.string() + "-wal"));
    }
}

// A saved store with one value, closed (its log folded in and gone).
void SaveLevel(const fs::path& file, int level) {
    auto store = KeyValueStore::Open(file);
    ASSERT_TRUE(store);
    store->SetInt("level", level);
    ASSERT_TRUE(store->Save());
}

// Holds a write transaction on a store, as another program in the middle of a commit would.
class OtherWriter {
public:
    // BEGIN IMMEDIATE takes SQLite's write lock at once, not at the first write. The row is never
    // committed, so the store under test must not list "other" among its keys.
    explicit OtherWriter(const fs::path& file) {
        sqlite3_open(file.c_str(), &db_);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE; INSERT OR REPLACE INTO kv VALUES('other', 3, 1)", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
    }
    ~OtherWriter() { sqlite3_close(db_); }  // rolls the transaction back
    OtherWriter(const OtherWriter&) = delete;
    OtherWriter& operator=(const OtherWriter&) = delete;

private:
    sqlite3* db_ = nullptr;
};

struct UnwritableCase {
    const char* name;
    StoreFault fault;
    // Makes the saved store unwritable; what it returns keeps it so while it lives.
    std::function<std::shared_ptr<void>(const fs::path& file)> make;
};

// Opens each case's store and checks that it shows what was saved, refuses
// saves with the fault said once, and leaves the file as it was.
void ExpectReadOnlyStores(const std::vector<UnwritableCase>& cases) {
    for (const UnwritableCase& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        const fs::path file = dir.path() / "store.db";
        SaveLevel(file, 7);
        // Declared after dir and so destroyed before it: a held transaction or a changed
        // permission is undone before the folder is removed.
        const std::shared_ptr<void> keep = c.make(file);
        // Read after make, which may itself change the file.
        const std::string before = ReadBytes(file);
        {
            LogCapture log;
            KeyValueStore::Opening opening = KeyValueStore::OpenReporting(file);
            ASSERT_TRUE(opening.store);
            KeyValueStore& store = *opening.store;
            EXPECT_EQ(opening.fault, c.fault);
            EXPECT_EQ(store.fault(), c.fault);
            EXPECT_FALSE(store.writable());
            EXPECT_EQ(store.GetInt("level"), 7);
            // The writes that can't be saved stay in memory over what the file holds: level is
            // replaced and name is added.
            store.SetInt("level", 8);
            store.SetString("name", "Ovo");
            EXPECT_EQ(store.GetInt("level"), 8) << "this run's writes are seen";
            EXPECT_EQ(store.Keys(), (std::vector<std::string>{"level", "name"}));
            EXPECT_FALSE(store.Save());
            EXPECT_FALSE(store.Save());
            // Two refused saves give one error in total. As the two filtered counts are also 1,
            // that one message holds both the path and the reason.
            ASSERT_EQ(log.Count(LogLevel::Error), 1);
            EXPECT_EQ(log.Count(LogLevel::Error, file.string()), 1);
            EXPECT_EQ(log.Count(LogLevel::Error, Describe(c.fault)), 1);
        }
        // The store is closed by here with its writes unsaved, so this also shows that closing
        // leaves the file alone.
        EXPECT_EQ(ReadBytes(file), before);
    }
}

TEST(KeyValueStoreTest, AStoreThatCantBeWrittenOpensReadOnlyAndSaysWhyOnce) {
    ExpectReadOnlyStores({
        {"a write version SQLite can't write (header byte 18)", StoreFault::ReadOnly,
         [](const fs::path& file) {
             std::string bytes = ReadBytes(file);
             bytes[18] = 3;  // newer than this SQLite writes; it reads such files read-only
             bytes[19] = 1;
             WriteBytes(file, bytes);
             return std::shared_ptr<void>();
         }},
        {"a write transaction held by another connection", StoreFault::Busy,
         [](const fs::path& file) { return std::static_pointer_cast<void>(std::make_shared<OtherWriter>(file)); }},
    });
}

// Permissions don't stop root, and CI runs as root: these run for a user only.
TEST(KeyValueStoreTest, AStoreInAReadOnlyFileOrFolderOpensReadOnly) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes read-only files and folders";
    // Gives the write permission back when the case ends, so the folder can be removed.
    const auto withMode = [](const fs::path& path, fs::perms mode) {
        const fs::perms previous = fs::status(path).permissions();
        fs::permissions(path, mode);
        // A shared_ptr runs its deleter even on a null pointer, so the mode is put back when the
        // last copy goes.
        return std::shared_ptr<void>(nullptr, [path, previous](void*) { fs::permissions(path, previous); });
    };
    // In the 0555 folder the file itself can still be written, but SQLite can't make its log
    // beside it.
    ExpectReadOnlyStores({
        {"a 0444 file", StoreFault::ReadOnly, [&](const fs::path& file) { return withMode(file, fs::perms(0444)); }},
        {"a 0555 folder", StoreFault::ReadOnly,
         [&](const fs::path& file) { return withMode(file.parent_path(), fs::perms(0555)); }},
    });
}

TEST(KeyValueStoreTest, WhatCantBeOpenedOrMadeSaysWhy) {
    FillableDisk disk;
    testsupport::TempDir dir;
    const struct {
        const char* name;
        StoreFault fault;
        std::string bytes;  // the file's, or none to make it on a full disk
    } cases[] = {
        {"garbage header", StoreFault::NotAStore, std::string("\x01\x7F garbage", 10) + std::string(5000, '\xAB')},
        {"a new store on a full disk", StoreFault::Full, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir.path() / (std::string(c.name) + ".db");
        if (!c.bytes.empty()) WriteBytes(file, c.bytes);
        // Empty bytes mark the case with no file: nothing is written above, and the full disk
        // makes creating the store fail.
        FillableDisk::full = c.bytes.empty();
        LogCapture log;
        const KeyValueStore::Opening opening = KeyValueStore::OpenReporting(file);
        FillableDisk::full = false;
        EXPECT_EQ(opening.store, nullptr);
        EXPECT_EQ(opening.fault, c.fault);
        EXPECT_EQ(log.Count(LogLevel::Error, file.string()), 1);
    }
}

TEST(KeyValueStoreTest, FoldersMadeForAStoreAreTheUsersAloneAndExistingOnesKeepTheirMode) {
    testsupport::TempDir dir;
    const fs::path existing = dir.path() / "existing";
    fs::create_directory(existing);
    // 0751 differs from both 0700 and 0755, so a store that reset the mode of a folder it found
    // would be caught.
    fs::permissions(existing, fs::perms(0751));
    // With a umask of 022 a plainly made folder gets 0755, so 0700 has to come from the store. The
    // umask belongs to the whole process and is put back right after Open.
    const mode_t previous = ::umask(022);
    auto store = KeyValueStore::Open(existing / "made" / "here" / "store.db");
    ::umask(previous);
    ASSERT_TRUE(store);
    for (const fs::path& made : {existing / "made", existing / "made" / "here"})
        EXPECT_EQ(fs::status(made).permissions(), fs::perms(0700)) << made;
    EXPECT_EQ(fs::status(existing).permissions(), fs::perms(0751));
}

TEST(KeyValueStoreTest, DataFolderFollowsOverrideThenXdgThenHome) {
    // Remembers a variable's value when made and puts it back when destroyed, even after a failed
    // check, so later tests find the environment unchanged.
    struct Env {
        const char* name;
        std::optional<std::string> saved;
        explicit Env(const char* n) : name(n) {
            if (const char* v = std::getenv(n)) saved = v;
        }
        ~Env() { Set(saved); }
        void Set(const std::optional<std::string>& value) const {
            if (value) ::setenv(name, value->c_str(), 1);
            else ::unsetenv(name);
        }
    };
    const Env xdg("XDG_DATA_HOME"), home("HOME");
    const std::nullopt_t unset = std::nullopt;
    // The override beats both variables. An XDG_DATA_HOME that is empty or relative is passed over
    // like an unset one, and HOME serves instead; with neither, the folder is relative to the
    // working directory.
    const struct {
        std::optional<std::string> xdg, home;
        std::optional<fs::path> override;
        fs::path expected;
    } cases[] = {
        {"/xdg", "/home/p", fs::path("/chosen"), "/chosen"},
        {"/xdg", "/home/p", unset, "/xdg/ovorun"},
        {"", "/home/p", unset, "/home/p/.local/share/ovorun"},
        {"relative/xdg", "/home/p", unset, "/home/p/.local/share/ovorun"},
        {unset, "/home/p", unset, "/home/p/.local/share/ovorun"},
        {unset, unset, unset, "./ovorun-data"},
    };
    for (const auto& c : cases) {
        xdg.Set(c.xdg);
        home.Set(c.home);
        EXPECT_EQ(DataFolder(c.override), c.expected) << c.xdg.value_or("(unset)") << " " << c.home.value_or("(unset)");
    }
}
