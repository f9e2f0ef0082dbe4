// A phone may kill the game between any two instructions. Whatever moment that
// happens at, the next start must find one complete document that was saved,
// never a torn mix and never a "damaged" one that would be set aside.

#include "game/core/Database.h"

#include <gtest/gtest.h>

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
    data.User.EggOpened.resize(k % 50);
    std::iota(data.User.EggOpened.begin(), data.User.EggOpened.end(), k);
    data.User.PlayTimeForGift = static_cast<float>(k) * 0.25f;
    return data;
}

// Runs in the forked child: saves documents first, first+1, ... until killed.
[[noreturn]] void SaveForever(const std::filesystem::path& file, int first) {
    auto store = engine::KeyValueStore::Open(file);
    if (!store) ::_exit(2);
    for (int k = first;; ++k) {
        if (!Database::Save(*store, Document(k))) ::_exit(3);
    }
}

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

    int last = -1;  // the document the previous round left behind
    int roundsThatSaved = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int first = round * kPerRound;
        Child child;
        child.pid = ::fork();
        ASSERT_GE(child.pid, 0);
        if (child.pid == 0) SaveForever(file, first);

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
        if (!loaded) {
            ASSERT_EQ(last, -1) << "a saved document vanished";
            continue;
        }
        const int k = loaded->User.Money;
        const bool fromThisRound = k >= first && k < first + kPerRound;
        ASSERT_TRUE(fromThisRound || k == last) << "document " << k << " was never the latest save";
        ASSERT_EQ(store->GetString(Database::kKey), ToJson(Document(k)));
        roundsThatSaved += fromThisRound;
        last = k;
    }
    // Kills so early that nothing got saved prove nothing; enough rounds must save.
    EXPECT_GT(roundsThatSaved, kRounds / 4);
}

}  // namespace
}  // namespace ovorun
