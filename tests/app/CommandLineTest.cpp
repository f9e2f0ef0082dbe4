// The command line refuses, before anything is played, what would otherwise be
// ignored, wrap around, or fail only after playing: with one plain sentence and a
// non-zero exit. What it accepts arrives in RunOptions exactly as asked.

#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "tests/support/TempDir.h"

namespace ovorun::app {
namespace {

// Plays the part of main's arguments, with "ovorun" in the place of argv[0]. The pointers in argv
// lead into words, so words must not change once the loop has begun. No null pointer closes the
// array, so the count passed along marks its end.
std::variant<RunOptions, CommandLineExit> Parse(std::vector<std::string> words) {
    words.insert(words.begin(), "ovorun");
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    return ParseRunOptions(static_cast<int>(argv.size()), argv.data());
}

// A command line that must be turned down. Only a piece of the message is given, so each case pins
// the part that matters to it and leaves the rest of the wording free.
struct Refusal {
    std::vector<std::string> words;
    std::string says;  // a piece of the message
};

// Runs a table of bad command lines through Parse; each must yield a non-zero exit whose text
// holds the expected piece and no line break. A new refusal needs only a new row.
TEST(CommandLine, RefusesWhatCannotWorkWithOneSentence) {
    const testsupport::TempDir dir;
    const std::string file = (dir.path() / "a-file").string();
    // The temporary stream closes at the end of this statement, so the file is on disk before any
    // case names it as a folder or as the parent of one.
    std::ofstream(file) << "x";
    // Numbers sit right at the edges: 0 and 100001 are just outside 1 to 100000, and
    // 18446744073709551616 is one more than 64 unsigned bits can hold, so a parser that wrapped
    // would read it as 0. The /proc rows count on Linux, where that file system takes no new files
    // or folders.
    const std::vector<Refusal> cases = {
        {{"--levels", "-1"}, "--levels must be a whole number from 1 to 100000 (got '-1')"},
        {{"--levels", "abc"}, "--levels must be a whole number from 1 to 100000 (got 'abc')"},
        {{"--levels", "0"}, "--levels must be a whole number from 1 to 100000"},
        {{"--levels", "100001"}, "from 1 to 100000"},
        {{"--levels", "2.5"}, "--levels must be a whole number"},
        {{"--seed", "-5"}, "--seed must be a whole number from 0 to 18446744073709551615 (got '-5')"},
        {{"--seed", "18446744073709551616"}, "--seed must be a whole number"},
        {{"--frames", "0"}, "--frames must be a whole number from 1"},
        {{"--screenshot", "x.png", "--delay", "-1"}, "--delay must be a whole number of frames from 0"},
        {{"--data-dir", ""}, "--data-dir '' is empty"},
        {{"--data-dir", file}, "is a file, not a folder"},
        {{"--data-dir", file + "/below"}, "cannot be created"},
        {{"--data-dir", "/proc"}, "--data-dir '/proc' is not writable"},
        {{"--data-dir", "/proc/ovorun-save"}, "cannot be created"},
        {{"--screenshot", "/proc/x.png"}, "--screenshot '/proc/x.png' cannot be written"},
        {{"--screenshot", dir.path().string()}, "is a folder, not a file"},
        {{"--screenshot", (dir.path() / "no/such/x.png").string()}, "cannot be written"},
        {{"--trace", "/proc/trace.jsonl"}, "--trace '/proc/trace.jsonl' cannot be written"},
        {{"--screenshot", (dir.path() / "x.png").string(), "--headless"}, "--screenshot needs a window"},
        {{"--at", "Play"}, "--at only has a meaning with --screenshot"},
        {{"--press", "setting"}, "--press only has a meaning with --screenshot"},
        {{"--screenshot", "x.png", "--at", "Sleep"},
         "--at Sleep names no game state; choose one of ViewEgg, PrePlay"},
        {{"--screenshot", "x.png", "--at", "none"},
         "never in None once it has started; choose one of ViewEgg"},
        {{"--no-such-flag"}, "--no-such-flag"},
        {{"--report", "--bot"}, "--report only reads the data folder's log and plays nothing; drop --bot"},
    };
    for (const Refusal& c : cases) {
        std::string line;
        for (const std::string& w : c.words) line += w + " ";
        // Names the failing command line in the output, as all rows share the checks below.
        SCOPED_TRACE(line);
        const auto parsed = Parse(c.words);
        const auto* exit = std::get_if<CommandLineExit>(&parsed);
        // An assertion and not an expectation, because the lines below dereference exit. A row
        // that is accepted therefore ends the whole test, and later rows do not run.
        ASSERT_NE(exit, nullptr) << "accepted";
        EXPECT_NE(exit->code, 0);
        EXPECT_NE(exit->text.find(c.says), std::string::npos) << exit->text;
        EXPECT_EQ(exit->text.find('\n'), std::string::npos) << "one line: " << exit->text;
    }
    // The checks leave nothing behind: no picture probe, no folder under a file.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "x.png"));
}

TEST(CommandLine, AcceptsWhatItDocuments) {
    const testsupport::TempDir dir;
    // Neither "new" nor "save" exists yet, so the parser has to create both levels.
    const auto save = dir.path() / "new" / "save";
    const auto shot = dir.path() / "shot.png";
    // Takes values from the accepted side of the edges: the seed is the largest 64-bit unsigned
    // number and 0 the smallest delay. The state is typed in lower case and must still arrive as
    // GameOver.
    const auto parsed =
        Parse({"--levels", "3", "--seed", "18446744073709551615", "--data-dir", save.string(), "--screenshot",
               shot.string(), "--at", "gameover", "--delay", "0", "--summary"});
    const auto* options = std::get_if<RunOptions>(&parsed);
    // The streamed part is evaluated only on failure, when parsed holds a CommandLineExit, so
    // std::get does not throw here.
    ASSERT_NE(options, nullptr) << std::get<CommandLineExit>(parsed).text;
    EXPECT_EQ(options->levels, 3);
    EXPECT_EQ(options->seed, 18446744073709551615u);
    EXPECT_EQ(options->dataDir, save.string());
    EXPECT_TRUE(std::filesystem::is_directory(save)) << "a data folder that can be made is made";
    EXPECT_EQ(options->at, GameState::GameOver);
    EXPECT_EQ(options->atDelayFrames, 0);
    EXPECT_TRUE(options->summary);
    EXPECT_FALSE(std::filesystem::exists(shot)) << "the probe of the picture's path is removed";
}

// The counterpart of the test above, where a missing data folder is created: with --report the
// path must be accepted and passed on, yet stay absent from the disk.
TEST(CommandLine, AReportOnlyReadsItsFolder) {
    const testsupport::TempDir dir;
    const auto elsewhere = dir.path() / "never-played";
    const auto parsed = Parse({"--report", "--data-dir", elsewhere.string()});
    const auto* options = std::get_if<RunOptions>(&parsed);
    ASSERT_NE(options, nullptr) << std::get<CommandLineExit>(parsed).text;
    EXPECT_TRUE(options->report);
    EXPECT_EQ(options->dataDir, elsewhere.string());
    EXPECT_FALSE(std::filesystem::exists(elsewhere)) << "nothing is made for a report";
}

TEST(CommandLine, LeavesDefaultsAloneAndKeepsAnExistingFile) {
    const testsupport::TempDir dir;
    const auto trace = dir.path() / "trace.jsonl";
    // Four bytes, so the size check at the end would see 0 if probing the path had opened the file
    // with truncation.
    std::ofstream(trace) << "kept";
    const auto parsed = Parse({"--trace", trace.string()});
    const auto* options = std::get_if<RunOptions>(&parsed);
    ASSERT_NE(options, nullptr) << std::get<CommandLineExit>(parsed).text;
    // A typed 0 is refused for --levels, so 0 here can only mean that the flag was not given. For
    // --seed 0 is a legal value as well as the default.
    EXPECT_EQ(options->levels, 0);
    EXPECT_EQ(options->seed, 0u);
    EXPECT_EQ(options->at, GameState::Play);
    // Left unset, which differs from an empty path; an empty one is refused when typed.
    EXPECT_FALSE(options->dataDir);
    EXPECT_EQ(std::filesystem::file_size(trace), 4u) << "checking a path must not truncate it";
}

// Help travels the same way as a refusal, as a CommandLineExit, and only its code 0 tells the two
// apart.
TEST(CommandLine, HelpListsTheStatesAndWhatLevelsCount) {
    const auto parsed = Parse({"--help"});
    const auto* exit = std::get_if<CommandLineExit>(&parsed);
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->code, 0);
    // The state names form one piece, so a change to their order, spelling or separators in the
    // help text fails the test.
    for (const char* piece :
         {"ViewEgg, PrePlay, Play, BreakEgg, Evolve, Fighting, EndFight, GameOver, Win, Transition",
          "wins and losses alike", "any letter case"})
        EXPECT_NE(exit->text.find(piece), std::string::npos) << piece;
}

}  // namespace
}  // namespace ovorun::app
