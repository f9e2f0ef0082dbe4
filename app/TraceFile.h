#pragma once
// The --trace file of a run, headless or in a window: opened before anything
// plays, closed when the run ends.

#include <cstdio>
#include <memory>

namespace ovorun::app {

struct RunOptions;

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using TraceFile = std::unique_ptr<std::FILE, FileCloser>;

// Opens the file --trace names into `out` (left empty without --trace); false,
// with the reason printed, when it cannot be written.
bool OpenTrace(const RunOptions& options, TraceFile& out);

}  // namespace ovorun::app
