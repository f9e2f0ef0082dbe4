/*
 * Prints timed milestones measured from one process-wide start time, and reads the peak memory
 * from /proc.
 */
#include "app/StartupTimes.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace ovorun::app {
namespace {

// Taken when the program's statics are built, as close to the launch as our own code gets.
const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();

}  // namespace

// Any value of the variable enables the output, even an empty one, since only its presence is
// tested.
StartupTimes::StartupTimes() : enabled_(std::getenv("OVORUN_STARTUP_TIMES") != nullptr), start_(kProcessStart) {}

void StartupTimes::Mark(std::string_view milestone, double value) const {
    if (!enabled_) return;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
    // Zero is a real value and is printed; only a negative one leaves the field out.
    if (value >= 0.0)
        fmt::print("ovorun-startup: {} {:.1f} {:.1f}\n", milestone, ms, value);
    else
        fmt::print("ovorun-startup: {} {:.1f}\n", milestone, ms);
    // Piped output is buffered, which would delay the arrival the benchmark times.
    std::fflush(stdout);
}

double StartupTimes::PeakResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        // The kernel gives this figure in kB: 153600 returns 150.0.
        if (key == "VmHWM:") {
            double kb = 0.0;
            status >> kb;
            return kb / 1024.0;
        }
        status.ignore(256, '\n');
    }
    return 0.0;
}

}  // namespace ovorun::app
