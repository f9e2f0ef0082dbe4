// One game per data folder: the folder's lock, and what the engine does when
// another game holds it.

#include "engine/store/DataFolderLock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "tests/support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

TEST(DataFolderLockTest, OneHolderAtATimeAndTheNextOnceItGoes) {
    testsupport::TempDir dir;
    // Starts at a fault other than None, so the check below shows that a successful Acquire clears
    // it.
    StoreFault fault = StoreFault::Busy;
    auto first = DataFolderLock::Acquire(dir.path(), fault);
    ASSERT_TRUE(first);
    EXPECT_EQ(fault, StoreFault::None);
    EXPECT_TRUE(fs::exists(dir.path() / DataFolderLock::kFileName));

    // flock conflicts between two opens of the file, in one process as in two.
    EXPECT_EQ(DataFolderLock::Acquire(dir.path(), fault), nullptr);
    EXPECT_EQ(fault, StoreFault::InUse);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child answers through its exit code, 0 for refused. _exit skips destructors and the
    // remaining tests, so the child doesn't tear down its copies of first and dir.
    if (child == 0) {
        StoreFault childFault = StoreFault::None;
        const bool refused = !DataFolderLock::Acquire(dir.path(), childFault) && childFault == StoreFault::InUse;
        ::_exit(refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "another process is refused too";

    // Frees the folder. The child has been waited for, which matters because a flock can last
    // while a descriptor inherited over fork is open.
    first.reset();
    EXPECT_TRUE(DataFolderLock::Acquire(dir.path(), fault));
    EXPECT_EQ(fault, StoreFault::None);
}

TEST(DataFolderLockTest, ASecondEngineOnAFolderShowsTheSavedProgressButSavesNothing) {
    testsupport::TempDir dir;
    EngineConfig config;
    config.dataDir = dir.path();
    Engine first(config);
    ASSERT_TRUE(first.store());
    first.store()->SetInt("level", 12);
    ASSERT_TRUE(first.store()->Save());
    // Save only hands the writes over; without the Flush the second engine might open the file
    // before level 12 is in it.
    ASSERT_TRUE(first.store()->Flush());
    {
        LogCapture log;
        Engine second(config);
        KeyValueStore* store = second.store();
        ASSERT_TRUE(store);
        EXPECT_FALSE(store->writable());
        EXPECT_EQ(second.storeFault(), StoreFault::InUse);
        EXPECT_EQ(store->GetInt("level"), 12);
        // Seen by the second store alone; the file and the first engine keep 12.
        store->SetInt("level", 1);
        EXPECT_FALSE(store->Save());
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        // The path filter finds the same single error, so that message names the folder.
        EXPECT_EQ(log.Count(LogLevel::Error, dir.path().string()), 1);
    }
    first.store()->SetInt("coins", 5);
    EXPECT_TRUE(first.store()->Save());
    EXPECT_EQ(first.storeFault(), StoreFault::None);
    EXPECT_EQ(first.store()->GetInt("level"), 12);
}

}  // namespace
