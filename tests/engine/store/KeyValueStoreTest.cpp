#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <list>
#include <optional>
#include <string>
#include <variant>

#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "tests/support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// While it lives, files SQLite opens refuse writes whenever `full` is set, as a
// full disk would.
class FillableDisk {
public:
    FillableDisk() {
        base_ = sqlite3_vfs_find(nullptr);
        vfs_ = *base_;
        vfs_.zName = "fillable";
        vfs_.xOpen = Open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FillableDisk() {
        sqlite3_vfs_unregister(&vfs_);
        full = false;
    }

    static inline bool full = false;

private:
    // A copy of the real file methods with writes gated; the copy leads, so a
    // file's methods pointer also leads back to the real ones.
    struct Gated {
        sqlite3_io_methods methods;
        const sqlite3_io_methods* real;
    };

    static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        const int result = base_->xOpen(base_, name, file, flags, outFlags);
        if (result != SQLITE_OK || !file->pMethods) return result;
        Gated* gated = nullptr;
        for (Gated& g : gates_)
            if (g.real == file->pMethods) gated = &g;
        if (!gated) {
            gated = &gates_.emplace_back(Gated{*file->pMethods, file->pMethods});
            gated->methods.xWrite = [](sqlite3_file* f, const void* data, int size, sqlite3_int64 offset) {
                if (full) return SQLITE_FULL;
                return reinterpret_cast<const Gated*>(f->pMethods)->real->xWrite(f, data, size, offset);
            };
        }
        file->pMethods = &gated->methods;
        return result;
    }

    static inline sqlite3_vfs* base_ = nullptr;
    static inline sqlite3_vfs vfs_{};
    static inline std::list<Gated> gates_;
};

}  // namespace

TEST(KeyValueStoreTest, TypedValuesRoundTripAndOtherTypesGiveTheFallback) {
    using Value = std::variant<std::string, float, int>;
    struct Case {
        std::string key;
        Value value;
    };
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
        EXPECT_EQ(store->GetString(c.key, "fallback"), s ? *s : "fallback");
        EXPECT_EQ(std::bit_cast<uint32_t>(store->GetFloat(c.key, 0.25f)), std::bit_cast<uint32_t>(f ? *f : 0.25f));
        EXPECT_EQ(store->GetInt(c.key, -1), i ? *i : -1);
    }
    EXPECT_EQ(store->GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(store->GetFloat("missing", 0.25f), 0.25f);
    EXPECT_EQ(store->GetInt("missing", -1), -1);
}

TEST(KeyValueStoreTest, OnlySavedWritesAreDurableAndClosingSavesTheRest) {
    testsupport::TempDir dir;
    const fs::path file = dir.path() / "made" / "on" / "open" / "store.db";
    {
        auto store = KeyValueStore::Open(file);
        ASSERT_TRUE(store);
        store->SetInt("saved", 1);
        ASSERT_TRUE(store->Save());
        store->SetInt("pending", 2);
        store->DeleteKey("saved");
        EXPECT_EQ(store->GetInt("pending"), 2);  // reads see unsaved writes
        EXPECT_FALSE(store->HasKey("saved"));
        {
            // A second reader sees the file as a crash right now would leave it.
            auto onDisk = KeyValueStore::Open(file);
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
        store->SetInt("coins", 10);
        store->SetString("progress", std::string(50000, 'p'));  // more than fits in memory pages
        store->DeleteKey("coins");
        store->SetInt("gems", 3);
        FillableDisk::full = true;
        {
            LogCapture log;
            EXPECT_FALSE(store->Save());
            EXPECT_EQ(log.Count(LogLevel::Error, file.string()), 1);
        }
        // SQLite dropped its transaction; the store still holds and shows the writes.
        EXPECT_FALSE(store->HasKey("coins"));
        EXPECT_EQ(store->GetInt("gems"), 3);
        FillableDisk::full = false;
        EXPECT_TRUE(store->Save());
    }
    auto store = KeyValueStore::Open(file);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"gems", "progress"}));
    EXPECT_EQ(store->GetString("progress").size(), 50000u);
}

TEST(KeyValueStoreTest, CheckpointPutsSavedWritesIntoTheMainFile) {
    testsupport::TempDir dir;
    auto store = KeyValueStore::Open(dir.path() / "store.db");
    ASSERT_TRUE(store);
    store->SetString("level", "desert");
    ASSERT_TRUE(store->Save());
    store->Checkpoint();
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
    std::string damaged;
    {
        auto store = KeyValueStore::Open(dir.path() / "damaged.db");
        ASSERT_TRUE(store);
        for (int i = 0; i < 200; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'x'));
        ASSERT_TRUE(store->Save());
    }
    damaged = ReadBytes(dir.path() / "damaged.db");
    fs::remove(dir.path() / "damaged.db");
    ASSERT_GT(damaged.size(), 8192u);
    damaged.replace(4096, 4096, std::string(4096, '\x5A'));

    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"garbage.db", std::string("\x01\x7F garbage \xFF\x00 bytes", 18) + std::string(5000, '\xAB')},
        {"text.db", "{\"coins\": 10}\n"},
        {"fake-header.db", std::string("SQLite format 3\0", 16) + std::string(4000, '\x13')},
        {"damaged.db", damaged},
        {"foreign.db", ReadBytes(foreign)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir.path() / c.name;
        WriteBytes(file, c.bytes);
        LogCapture log;
        EXPECT_EQ(KeyValueStore::Open(file), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error, file.string()), 1);
        EXPECT_EQ(ReadBytes(file), c.bytes);
        EXPECT_FALSE(fs::exists(file.string() + "-wal"));
    }
}

TEST(KeyValueStoreTest, DataFolderFollowsOverrideThenXdgThenHome) {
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
