// ovorun: the game's executable. In a window by default; `--headless` runs the
// same game without one, as fast as the machine allows, and `--bot` lets the
// autoplayer play it. With no display and no `--headless`, it says so and plays
// one level headless with the bot.
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdlib>

#include "app/RunOptions.h"
#include "engine/log/Log.h"

int main(int argc, char** argv) {
    CLI::App cli{"Ovorun: a 3D runner. An egg runs, evolves, fights a boss and kicks it for coins."};
    ovorun::app::RunOptions options;
    bool headless = false;
    bool verbose = false;
    cli.add_flag("--headless", headless, "run without a window, as fast as the machine allows");
    cli.add_flag("--bot", options.bot, "let the autoplayer play");
    cli.add_option("--levels", options.levels, "stop after this many levels")->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", options.seed, "random seed");
    cli.add_option("--data-dir", options.dataDir, "folder of the saved game (default: $XDG_DATA_HOME/ovorun)");
    cli.add_option("--trace", options.trace, "write every game event, state change, save, analytics event and ad "
                                             "request to this file as JSON lines");
    cli.add_flag("--summary", options.summary, "print one line per level and the totals");
    cli.add_option("--frames", options.frames, "frames to run headless without the bot")->check(CLI::PositiveNumber);
    cli.add_option("--screenshot", options.screenshot, "write a PNG of what the player sees, then quit");
    cli.add_option("--at", options.at, "the state to take the screenshot in (default Play; ViewEgg, GameOver... "
                                       "steer the autoplayer there)");
    cli.add_option("--delay", options.atDelayFrames, "with --screenshot: frames to wait in the state before the "
                                                     "picture (default: until that state's screen has settled)");
    cli.add_option("--press", options.press, "with --screenshot: a button to press once the state is reached "
                                             "(e.g. setting)");
    cli.add_flag("--offscreen", options.offscreen, "render without a display (SDL's offscreen driver)");
    cli.add_flag("-v,--verbose", verbose, "log debug and info lines too");
    CLI11_PARSE(cli, argc, argv);
    engine::Log::SetMinimumLevel(verbose ? engine::LogLevel::Debug : engine::LogLevel::Warning);

    const bool hasDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (headless) return ovorun::app::RunHeadless(options);
    if (options.screenshot) {
        // Pictures need no display: the offscreen driver renders the same frame.
        options.offscreen = options.offscreen || !hasDisplay;
        return ovorun::app::RunWindow(options);
    }
    if (!hasDisplay && !options.offscreen) {
        fmt::print("ovorun: this machine has no display, so here is one level played headless by the autoplayer "
                   "(`ovorun --headless --bot --summary` does the same).\n");
        options.bot = true;
        options.summary = true;
        if (options.levels == 0) options.levels = 1;
        return ovorun::app::RunHeadless(options);
    }
    return ovorun::app::RunWindow(options);
}
