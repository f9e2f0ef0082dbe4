// The executable counts its own heap allocations (app/CountAllocations.cpp is
// linked into it alone) and the summary tells them per frame by state. A level
// played by the bot, traced to a file or not, makes none in Play and Fighting.
// The count is the executable's, so the test runs it as a player would.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <optional>
#include <regex>
#include <string>

#include "tests/support/TempDir.h"

namespace apptest {
namespace {

// The process's standard output; empty when it cannot be started.
std::string Output(const std::string& command) {
    std::string out;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer{};
        for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) out.append(buffer.data(), n);
        pclose(pipe);
    }
    return out;
}

// The summary's allocations per frame in `state`; none when the state was not played.
std::optional<double> PerFrame(const std::string& summary, const std::string& state) {
    std::smatch m;
    const std::regex line("allocations per frame: ([^;\\n]*)");
    if (!std::regex_search(summary, m, line)) return std::nullopt;
    const std::string tallies = m[1];
    const std::regex entry("(^|, )" + state + " ([0-9.e+-]+)");
    if (!std::regex_search(tallies, m, entry)) return std::nullopt;
    return std::stod(m[2]);
}

TEST(AllocationsPerFrame, NoneInPlayOrFightingWithTheBotAndTheTrace) {
    for (const bool traceFile : {false, true}) {
        SCOPED_TRACE(traceFile ? "traced to a file" : "traced without a file");
        testsupport::TempDir dir;
        std::string command = std::string(OVORUN_TEST_BINARY_DIR) +
                              "/app/ovorun --headless --bot --summary --seed 3 --levels 1 --data-dir " +
                              dir.path().string();
        if (traceFile) command += " --trace " + (dir.path() / "trace.jsonl").string();
        const std::string summary = Output(command + " 2>/dev/null");
        ASSERT_NE(summary.find("total: 1 levels"), std::string::npos) << summary;
        EXPECT_EQ(summary.find("not counted"), std::string::npos) << summary;
        for (const char* state : {"Play", "Fighting"}) {
            const std::optional<double> perFrame = PerFrame(summary, state);
            ASSERT_TRUE(perFrame) << state << " missing from: " << summary;
            EXPECT_EQ(*perFrame, 0.0) << state << " in: " << summary;
        }
        // The counter really counts: changing state (panels, saves, the next level) allocates.
        const std::optional<double> changes = PerFrame(summary, "state changes");
        ASSERT_TRUE(changes) << summary;
        EXPECT_GT(*changes, 0.0) << summary;
    }
}

}  // namespace
}  // namespace apptest
