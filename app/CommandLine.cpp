// CLI11 reads the words; every number is taken as text and converted here, so
// that a bad value gets one plain sentence ("--levels must be a whole number
// from 1 to 100000") instead of CLI11's floating-point range text, and a
// negative seed is refused instead of wrapping around.

#include "app/CommandLine.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/core/DecimalText.h"

namespace ovorun::app {
namespace {

// Used by the help text, the range check and the refusal alike, so changing the limit here keeps
// all three in step.
constexpr int kMaxLevels = 100'000;
constexpr int kMaxFrames = 100'000'000;
// Works out to 36000 frames, the highest --delay accepted.
constexpr int kMaxDelayFrames = 60 * 600;

// The states a run passes through, in order: every one but None can be photographed.
std::vector<GameState> ReachableStates() {
    std::vector<GameState> states;
    // Relies on GameState numbering its values without gaps, None directly before the first state
    // and Transition last. A state added after Transition would be missing from the help text and
    // refused by --at.
    for (int s = static_cast<int>(GameState::None) + 1; s <= static_cast<int>(GameState::Transition); ++s)
        states.push_back(static_cast<GameState>(s));
    return states;
}

std::string StateList() {
    std::string list;
    // The separator goes in front of each name except the first, when the list is still empty, so
    // no comma is left at the end.
    for (GameState s : ReachableStates()) list += (list.empty() ? "" : ", ") + std::string(ToString(s));
    return list;
}

bool SameLetters(std::string_view a, std::string_view b) {
    // Comparing lengths first means a prefix never matches: "play" equals "Play", but "pla" does
    // not. It also keeps b[i] in bounds in the loop below.
    if (a.size() != b.size()) return false;
    // The casts to unsigned char matter because tolower is undefined for negative values, which a
    // plain char can hold for bytes outside ASCII.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The whole text must be the number: "12abc", "1.5", "-0x3" and "" are not.
template <typename Int>
std::optional<Int> WholeNumber(const std::string& text, Int low, Int high) {
    Int value{};
    const char* end = text.data() + text.size();
    // from_chars skips no leading spaces and takes no plus sign, so " 5" and "+5" fail. For an
    // unsigned Int it takes no minus sign either, which is how "-1" is refused as a seed rather
    // than wrapped.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Each test catches a different input: error covers text with no digits and values too big for
    // Int, stop covers trailing characters ("12abc" stops at the 'a'), and the bounds cover
    // numbers that parse but are out of range, such as 0 levels.
    if (error != std::errc() || stop != end || value < low || value > high) return std::nullopt;
    return value;
}

// "0.5", "1", ".25": a share from 0 to 1, the whole text being the number.
std::optional<float> FillRate(const std::string& text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = engine::ReadDecimal(text.data(), end, value);
    // Written as a negated "inside the range" test so that NaN, for which every ordered comparison
    // is false, is refused too; value < 0.0 || value > 1.0 would let it through.
    if (error != std::errc() || stop != end || !(value >= 0.0 && value <= 1.0)) return std::nullopt;
    return static_cast<float>(value);
}

// Reads errno at the moment of the call, so it must follow the failed call directly; another
// library call in between may overwrite the reason.
std::string ErrnoText() {
    return std::strerror(errno);
}

// Builds the answer for option values and combinations refused after parsing: exit code 2 and the
// program's name in front. Errors raised by CLI11 itself keep CLI11's own code instead.
CommandLineExit Refuse(std::string text) {
    return {.code = 2, .text = "ovorun: " + std::move(text)};
}

}  // namespace

std::optional<std::string> DataFolderProblem(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    // Tested first because the probe path further down, built from an empty folder, would be a
    // bare file name in the current directory.
    if (folder.empty()) return "is empty (it would mean the current folder); name a folder";
    std::error_code ec;
    // exists answers false when the lookup itself fails, so such a path falls through to
    // create_directories, whose error then gives the reason.
    if (fs::exists(folder, ec) && !fs::is_directory(folder, ec)) return "is a file, not a folder";
    // The result is judged by ec, not by the return value, which is also false when the folder
    // already exists.
    fs::create_directories(folder, ec);
    if (ec) return fmt::format("cannot be created ({})", ec.message());
    // Permission bits do not tell (root ignores them, /proc refuses root): try a file.
    const fs::path probe = folder / fmt::format(".ovorun-write-check-{}", ::getpid());
    // O_EXCL makes the open fail rather than reuse a file of that name, so the unlink below
    // removes only what this call created. The process id in the name keeps two runs checking the
    // same folder apart.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return fmt::format("is not writable ({})", ErrnoText());
    ::close(fd);
    ::unlink(probe.c_str());
    return std::nullopt;
}

std::optional<std::string> OutputFileProblem(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    if (file.empty()) return "is empty; name a file";
    std::error_code ec;
    if (fs::is_directory(file, ec)) return "is a folder, not a file";
    // Must be asked before fopen, which creates a missing file; afterwards there would be no
    // telling a new file from an old one.
    const bool existed = fs::exists(file, ec);
    // Appending opens without truncating what may be there already.
    std::FILE* f = std::fopen(file.c_str(), "ab");
    if (!f) return fmt::format("cannot be written ({})", ErrnoText());
    std::fclose(f);
    // Only a file this check created is removed; one that was there before stays, with its
    // contents, since nothing was written to it.
    if (!existed) fs::remove(file, ec);
    return std::nullopt;
}

// Works in two passes: CLI11 fills the flags and the raw text, then each value is converted and
// checked in turn, and the first problem found ends the call. The order counts, because the file
// and folder checks touch the disk; --data-dir comes last, so its folder is created only once
// everything else has been accepted.
std::variant<RunOptions, CommandLineExit> ParseRunOptions(int argc, const char* const* argv) {
    CLI::App cli{"Ovorun: a 3D runner. An egg runs, evolves, fights a boss and kicks it for coins."};
    RunOptions options;
    // CLI11 keeps references to these and writes through them during parse, so they have to live
    // as long as cli is used.
    std::string levels, seed, frames, delay, at, dataDir, trace, screenshot, press, adFill;
    // Flags need no conversion and are bound straight to options, whereas options with a value go
    // through the strings above.
    cli.add_flag("--headless", options.headless, "run without a window, as fast as the machine allows");
    cli.add_flag("--bot", options.bot, "let the autoplayer play");
    cli.add_flag("--watch-ads", options.botWatchesAds,
                 "with --bot: the autoplayer claims each bonus by watching the rewarded video");
    cli.add_option(
           "--levels", levels,
           fmt::format("stop after this many levels played, wins and losses alike (1 to {}; default: one "
                       "headless, no limit in the window)",
                       kMaxLevels))
        ->type_name("N");
    cli.add_option("--seed", seed, "random seed, a whole number from 0 to 2^64-1 (default 0)")
        ->type_name("S");
    cli.add_option(
           "--data-dir", dataDir,
           "folder of the saved game (default: $XDG_DATA_HOME/ovorun; --screenshot uses a fresh scratch "
           "folder unless this is given)")
        ->type_name("DIR");
    cli.add_option(
           "--trace", trace,
           "write every game event, state change, save, analytics event and ad request to this file as "
           "JSON lines")
        ->type_name("FILE");
    cli.add_flag("--summary", options.summary, "print one line per level and the totals when the run ends");
    cli.add_option("--frames", frames,
                   fmt::format("frames to run headless without the bot (1 to {}; default 60)", kMaxFrames))
        ->type_name("N");
    cli.add_option("--screenshot", screenshot,
                   "write a PNG of what the player sees, then quit (not with --headless)")
        ->type_name("FILE");
    // The names listed here come from the same ReachableStates that the check on --at walks, so
    // the help offers exactly what is accepted.
    cli.add_option(
           "--at", at,
           fmt::format("with --screenshot: the state to take it in, in any letter case: {} (default Play; "
                       "the autoplayer steers there)",
                       StateList()))
        ->type_name("STATE");
    cli.add_option(
           "--delay", delay,
           fmt::format("with --screenshot: frames to wait in the state before the picture (0 to {}; default: "
                       "until that state's screen has settled)",
                       kMaxDelayFrames))
        ->type_name("N");
    cli.add_option("--press", press,
                   "with --screenshot: a button to press once the state is reached (e.g. setting)")
        ->type_name("NAME");
    cli.add_flag("--resume", options.resume,
                 "with --screenshot: the app goes to the background and comes back once the state is reached "
                 "(a resume ad may show)");
    cli.add_option("--ad-fill", adFill,
                   "share of ad loads that fill, 0 to 1, for every format (default: the data folder's "
                   "ad_network.json, or 1)")
        ->type_name("R");
    cli.add_flag("--offscreen", options.offscreen, "render without a display (SDL's offscreen driver)");
    cli.add_flag("--report", options.report,
                 "print what the data folder's analytics log tells (sessions, levels, ads, revenue) and play "
                 "nothing");
    cli.add_flag("-v,--verbose", options.verbose, "log debug and info lines too, SDL's own among them");
    // CLI11 also throws for --help, so this handler serves both a request for help and real
    // mistakes.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        std::ostringstream out, err;
        // For --help, exit writes the help into out and returns 0. For an error the message is
        // taken from e.what() instead, and err is there only to keep CLI11 from printing by
        // itself.
        const int code = cli.exit(e, out, err);
        if (code != 0)
            return CommandLineExit{.code = code, .text = fmt::format("ovorun: {} (see --help)", e.what())};
        std::string help = out.str();
        while (!help.empty() && help.back() == '\n') help.pop_back();
        return CommandLineExit{.code = 0, .text = help};
    }
    // Asks whether the option was on the command line, not whether its text is empty, so an empty
    // value still reaches its check. The name must be one registered above: count throws for an
    // unknown one, and the handler no longer covers it here.
    const auto given = [&cli](const char* name) { return cli.count(name) > 0; };

    if (options.report) {
        for (const char* name : {"--headless", "--bot", "--levels", "--seed", "--trace", "--summary", "--frames",
                                 "--screenshot", "--offscreen", "--ad-fill", "--resume", "--watch-ads"})
            if (given(name))
                return Refuse(fmt::format("--report only reads the data folder's log and plays nothing; drop {}",
                                          name));
        // Only read: the folder is neither made nor checked for writing.
        if (given("--data-dir")) options.dataDir = dataDir;
        // Leaves before the conversions and disk checks below, so a report creates no file or
        // folder.
        return options;
    }

    if (given("--levels")) {
        const auto n = WholeNumber<int>(levels, 1, kMaxLevels);
        if (!n)
            return Refuse(
                fmt::format("--levels must be a whole number from 1 to {} (got '{}')", kMaxLevels, levels));
        options.levels = *n;
    }
    if (given("--seed")) {
        // The upper bound is the type's own maximum, so the range test can never fail here;
        // 18446744073709551616, one too many, is caught by from_chars as an overflow.
        const auto s = WholeNumber<uint64_t>(seed, 0, std::numeric_limits<uint64_t>::max());
        if (!s)
            return Refuse(fmt::format("--seed must be a whole number from 0 to {} (got '{}')",
                                      std::numeric_limits<uint64_t>::max(), seed));
        options.seed = *s;
    }
    if (given("--frames")) {
        const auto n = WholeNumber<int>(frames, 1, kMaxFrames);
        if (!n)
            return Refuse(
                fmt::format("--frames must be a whole number from 1 to {} (got '{}')", kMaxFrames, frames));
        options.frames = *n;
    }
    if (given("--screenshot")) {
        // Comes before the file check, so a contradictory command line is refused without touching
        // the disk.
        if (options.headless)
            return Refuse(
                "--screenshot needs a window (offscreen is fine) and --headless has none; drop one of them");
        if (const auto problem = OutputFileProblem(screenshot))
            return Refuse(fmt::format("--screenshot '{}' {}", screenshot, *problem));
        options.screenshot = screenshot;
    } else {
        // Once past this loop, --at, --delay and --press can only be present together with
        // --screenshot, which the blocks below rely on without asking again.
        for (const char* name : {"--at", "--delay", "--press", "--resume"})
            if (given(name)) return Refuse(fmt::format("{} only has a meaning with --screenshot", name));
    }
    if (given("--at")) {
        // None is handled apart because ReachableStates leaves it out: without this test, "none"
        // would be told that it names no game state.
        if (SameLetters(at, ToString(GameState::None)))
            return Refuse(fmt::format("--at {}: a run is never in None once it has started; choose one of {}",
                                      at, StateList()));
        std::optional<GameState> state;
        for (GameState s : ReachableStates())
            if (SameLetters(at, ToString(s))) state = s;
        if (!state)
            return Refuse(fmt::format("--at {} names no game state; choose one of {}", at, StateList()));
        options.at = *state;
    }
    if (given("--delay")) {
        // Zero is allowed here, unlike for --levels and --frames.
        const auto n = WholeNumber<int>(delay, 0, kMaxDelayFrames);
        if (!n)
            return Refuse(fmt::format("--delay must be a whole number of frames from 0 to {} (got '{}')",
                                      kMaxDelayFrames, delay));
        options.atDelayFrames = *n;
    }
    // Taken as typed; nothing here checks that a button of that name exists.
    if (given("--press")) options.press = press;
    if (given("--ad-fill")) {
        const auto rate = FillRate(adFill);
        if (!rate) return Refuse(fmt::format("--ad-fill must be a number from 0 to 1 (got '{}')", adFill));
        options.adFill = *rate;
    }
    if (given("--trace")) {
        if (const auto problem = OutputFileProblem(trace))
            return Refuse(fmt::format("--trace '{}' {}", trace, *problem));
        options.trace = trace;
    }
    if (given("--data-dir")) {
        if (const auto problem = DataFolderProblem(dataDir))
            return Refuse(fmt::format("--data-dir '{}' {}", dataDir, *problem));
        options.dataDir = dataDir;
    }
    // Options that were not given keep the defaults from RunOptions, since each block above writes
    // its field only when its option was present.
    return options;
}

}  // namespace ovorun::app
