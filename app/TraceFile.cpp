/*
 * Turns the run's optional trace path into a stdio handle that closes itself.
 */
#include "app/TraceFile.h"

#include <fmt/format.h>

#include "app/RunOptions.h"

namespace ovorun::app {

// True may still leave `out` null; "w" empties an existing file on opening.
bool OpenTrace(const RunOptions& options, TraceFile& out) {
    if (!options.trace) return true;
    out.reset(std::fopen(options.trace->c_str(), "w"));
    if (out) return true;
    fmt::print(stderr, "ovorun: cannot write the trace to {}\n", *options.trace);
    return false;
}

}  // namespace ovorun::app
