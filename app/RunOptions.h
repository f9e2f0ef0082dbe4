#pragma once
// What the command line asks of a run, shared by the headless and window runs.

#include <cstdint>
#include <optional>
#include <string>

namespace ovorun::app {

struct RunOptions {
    std::optional<std::string> dataDir;
    uint64_t seed = 0;
    bool bot = false;
    int levels = 0;      // stop after this many levels (0: no limit with a window, 1 headless)
    int frames = 60;     // headless without the bot: frames to run
    std::optional<std::string> trace;  // JSON-lines file
    bool summary = false;
    std::optional<std::string> screenshot;  // PNG file
    std::string at = "Play";                // the state to take it in
    std::optional<std::string> press;       // a button to press once there, before the picture
    int atDelayFrames = -1;                 // frames after reaching it (-1: long enough for that state's screen)
    bool offscreen = false;
};

// Runs without a window; returns the process's exit code.
int RunHeadless(const RunOptions& options);
// Runs in a window (offscreen when asked or when there is no display); returns the exit code.
int RunWindow(const RunOptions& options);

}  // namespace ovorun::app
