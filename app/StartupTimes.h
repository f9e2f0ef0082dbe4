#pragma once
// Start-up milestones of the window run, for the start-up benchmark: with
// OVORUN_STARTUP_TIMES set in the environment, each milestone prints one line
// to stdout as it happens, "ovorun-startup: <milestone> <ms since the program
// started> [<value>]": first-frame, loading-frame (the loading panel),
// warmed-up, preplay-frame (value: that frame's own ms) and, at the end,
// peak-rss-mb (value: MB). The benchmark times the lines' arrival on its own
// clock from the moment it spawned the game. Unset, Mark costs one branch.

#include <chrono>
#include <string_view>

namespace ovorun::app {

class StartupTimes {
public:
    StartupTimes();

    bool enabled() const { return enabled_; }
    void Mark(std::string_view milestone, double value = -1.0) const;  // value < 0: none
    // The process's peak resident set, MB (0 where /proc cannot tell).
    static double PeakResidentMb();

private:
    bool enabled_ = false;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace ovorun::app
