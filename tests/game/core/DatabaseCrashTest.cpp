// A phone may kill the game between any two instructions. Whatever moment that
// happens at, the next start must find one complete document that was saved,
// never a torn mix and never a "damaged" one that would be set aside.

#include "game/core/Database.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <thread>

#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreWriter.h"
#include "game/core/GameDataJson.h"
#include "tests/support/TempDir.h"

namespace ovorun {
namespace {

// Document k is a pure function of k, so the text found after a crash tells which
// one it claims to be and can be checked byte for byte.
GameData Document(int k) {
    GameData data;
    data.User.LastTimeLogOut = DateTime();
    data.User.Money = k;
    // Lengths vary with k within the loaded ranges (ids 0..5 once each, names up to 64 bytes).
    data.User.Name = std::string(static_cast<size_t>(k % 50), static_cast<char>('a' + k % 26));
    data.User.EggOpened.resize(static_cast<size_t>(k % (GameDataLimits::kEggKinds + 1)));
    std::iota(data.User.EggOpened.begin(), data.User.EggOpened.end(), 0);
    data.User.PlayTimeForGift = static_cast<float>(k) * 0.25f;
    return data;
}

// Runs in the forked child: saves documents first, first+1, ... until killed,
// and writes one byte to `ready` once the first of them is committed, so the
// parent's kill lands among saves however slow the machine is.
[[noreturn]] void SaveForever(const std::filesystem::path& file, int first, int ready) {
    auto store = engine::KeyValueStore::Open(file);
    if (!store) ::_exit(2);
    for (int k = first;; ++k) {
        if (!Database::Save(*store, Document(k))) ::_exit(3);
        if (k == first) {
            if (!store->Flush()) ::_exit(3);  // committed, not only handed to the writer
            const char byte = 1;
            if (::write(ready, &byte, 1) != 1) ::_exit(4);
            ::close(ready);
        }
    }
}

// Both ends of a pipe, closed when the round ends.
struct Pipe {
    int fd[2] = {-1, -1};
    ~Pipe() {
        for (int f : fd)
            if (f >= 0) ::close(f);
    }
};

// Makes sure no writer outlives a failed assertion.
struct Child {
    pid_t pid = -1;
    ~Child() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

TEST(DatabaseCrash, KilledWriterLeavesALastSavedDocument) {
    constexpr int kRounds = 60;
    constexpr int kPerRound = 1'000'000;  // each round writes its own range of documents
    testsupport::TempDir dir;
    const auto file = dir.path() / "ovorun.db";
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> delayMicroseconds(0, 20'000);

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int first = round * kPerRound;
        Pipe ready;
        ASSERT_EQ(::pipe(ready.fd), 0);
        Child child;
        child.pid = ::fork();
        ASSERT_GE(child.pid, 0);
        if (child.pid == 0) {
            ::close(ready.fd[0]);
            SaveForever(file, first, ready.fd[1]);
        }
        ::close(ready.fd[1]);
        ready.fd[1] = -1;
        // The random delay counts from the first commit, not from the fork.
        char byte = 0;
        ASSERT_EQ(::read(ready.fd[0], &byte, 1), 1) << "the writer died before its first save";

        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ASSERT_EQ(::kill(child.pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child.pid, &status, 0), child.pid);
        child.pid = -1;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself with status " << status;

        auto store = engine::KeyValueStore::Open(file);
        ASSERT_NE(store, nullptr);
        const auto loaded = Database::Load(*store);
        for (const auto& key : store->Keys()) ASSERT_FALSE(key.starts_with(Database::kCorruptKeyPrefix)) << key;
        ASSERT_TRUE(loaded) << "a saved document vanished";
        const int k = loaded->User.Money;
        // The round's first save was committed before the kill, so the last one left must be this round's.
        ASSERT_TRUE(k >= first && k < first + kPerRound)
            << "document " << k << " was never the latest save (the round started at " << first << ")";
        ASSERT_EQ(store->GetString(Database::kKey), ToJson(Document(k)));
    }
}

// Runs in the forked child: commits document 1, then saves document 2 with the
// writer held at `stage`. It writes 'w' to `ready` once the writer is held and
// 's' once the frame thread's Save() has returned, then waits to be killed.
[[noreturn]] void SaveWithTheWriterHeld(const std::filesystem::path& file, engine::CommitStage stage, int ready) {
    auto store = engine::KeyValueStore::Open(file);
    if (!store) ::_exit(2);
    if (!Database::Save(*store, Document(1)) || !store->Flush()) ::_exit(3);
    const auto tell = [ready](char byte) {
        if (::write(ready, &byte, 1) != 1) ::_exit(4);
    };
    store->SetCommitHook([stage, &tell](engine::CommitStage at) {
        if (at != stage) return;
        tell('w');
        for (;;) ::pause();
    });
    if (!Database::Save(*store, Document(2))) ::_exit(5);
    tell('s');
    for (;;) ::pause();
}

TEST(DatabaseCrash, KilledBetweenTheFramesSaveAndTheWritersCommitLeavesOneWholeDocument) {
    const struct {
        const char* name;
        engine::CommitStage stage;
        int expected;  // the document found afterwards
    } cases[] = {
        {"written but not committed", engine::CommitStage::Applied, 1},
        {"committed, the frame thread not yet told", engine::CommitStage::Committed, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        const auto file = dir.path() / "ovorun.db";
        Pipe ready;
        ASSERT_EQ(::pipe(ready.fd), 0);
        Child child;
        child.pid = ::fork();
        ASSERT_GE(child.pid, 0);
        if (child.pid == 0) {
            ::close(ready.fd[0]);
            SaveWithTheWriterHeld(file, c.stage, ready.fd[1]);
        }
        ::close(ready.fd[1]);
        ready.fd[1] = -1;
        // Both signs, in either order: a Save() that waited for the held writer never sends 's'.
        std::string heard;
        while (heard.size() < 2) {
            pollfd readable{ready.fd[0], POLLIN, 0};
            ASSERT_EQ(::poll(&readable, 1, 20'000), 1) << "heard only '" << heard << "'";
            char byte = 0;
            ASSERT_EQ(::read(ready.fd[0], &byte, 1), 1) << "the child died after '" << heard << "'";
            heard += byte;
        }
        EXPECT_TRUE(heard == "ws" || heard == "sw") << heard;
        ASSERT_EQ(::kill(child.pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child.pid, &status, 0), child.pid);
        child.pid = -1;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        auto store = engine::KeyValueStore::Open(file);
        ASSERT_NE(store, nullptr);
        const auto loaded = Database::Load(*store);
        for (const auto& key : store->Keys()) ASSERT_FALSE(key.starts_with(Database::kCorruptKeyPrefix)) << key;
        ASSERT_TRUE(loaded) << "a saved document vanished";
        EXPECT_EQ(loaded->User.Money, c.expected);
        EXPECT_EQ(store->GetString(Database::kKey), ToJson(Document(c.expected)));
    }
}

}  // namespace
}  // namespace ovorun
