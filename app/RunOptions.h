#pragma once
// What the command line asks of a run, shared by the headless and window runs.
// ParseRunOptions (app/CommandLine.h) fills it and has checked every value.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/GameState.h"

namespace ovorun::app {

struct RunOptions {
    bool headless = false;
    bool verbose = false;
    std::optional<std::string> dataDir;  // a folder that was checked to be writable
    uint64_t seed = 0;
    bool bot = false;
    bool botWatchesAds = false;  // the autoplayer claims the bonus by video
    // Levels played (wins and losses both count) before the run stops; 0: not given, which means
    // one level headless and no limit in the window.
    int levels = 0;
    int frames = 60;                   // headless without the bot: frames to run
    std::optional<std::string> trace;  // JSON-lines file
    bool summary = false;
    std::optional<std::string> screenshot;  // PNG file
    GameState at = GameState::Play;         // the state to take it in
    std::optional<std::string> press;       // a button to press once there, before the picture
    int atDelayFrames = -1;  // frames after reaching it (-1: long enough for that state's screen)
    bool offscreen = false;
    std::optional<float> adFill;  // every ad format's fill rate, 0 to 1
    bool resume = false;          // with a screenshot: to the background and back once the state is reached
    // Prints what the data folder's analytics log tells (app/Report.h) and plays nothing.
    bool report = false;
};

// Runs without a window; returns the process's exit code.
int RunHeadless(const RunOptions& options);
// Says why (`reason`, one sentence) and plays headless with the autoplayer instead, one level unless
// --levels asked for more, with the summary: what a machine without a display gets.
int RunHeadlessInstead(RunOptions options, std::string_view reason);
// Runs in a window (offscreen when asked or for a screenshot without a display); returns the exit code.
// A window that finds no display that answers plays headless instead (RunHeadlessInstead).
int RunWindow(const RunOptions& options);

}  // namespace ovorun::app
