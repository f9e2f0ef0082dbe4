// A tool's save lives in a folder of its own that is gone, contents and all,
// once the tool is done: the player's save is never touched.

#include "app/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>

namespace ovorun::app {
namespace {

TEST(ScratchFolder, IsFreshEachTimeAndRemovedWithEverythingInIt) {
    std::filesystem::path first;
    {
        auto made = ScratchFolder::Create();
        ASSERT_TRUE(made);
        const ScratchFolder scratch(std::move(*made));  // a moved-from folder must not remove it early
        made.reset();
        first = scratch.path();
        ASSERT_TRUE(std::filesystem::is_directory(first));
        EXPECT_TRUE(std::filesystem::is_empty(first));
        std::filesystem::create_directory(first / "inner");
        std::ofstream(first / "inner" / "ovorun.db") << "x";
        const auto second = ScratchFolder::Create();
        ASSERT_TRUE(second);
        EXPECT_NE(second->path(), first);
    }
    EXPECT_FALSE(std::filesystem::exists(first));
}

}  // namespace
}  // namespace ovorun::app
