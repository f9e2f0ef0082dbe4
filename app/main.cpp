// ovorun: the game's executable. In a window by default; `--headless` runs the
// same game without one, as fast as the machine allows, and `--bot` lets the
// autoplayer play it. With no display (or one that does not answer) and no
// `--headless`, it says so and plays one level headless with the bot.
// Everything the command line names is checked before the first frame.
#include <fmt/format.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>
#include <variant>

#include "app/CommandLine.h"
#include "app/Report.h"
#include "app/RunOptions.h"
#include "app/ScratchFolder.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"

#if defined(__SANITIZE_ADDRESS__)
// SDL's video start-up loads libdbus, which keeps a buffer for the life of the
// process; sanitizer builds would otherwise fail every run that tried a window.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
#endif

int main(int argc, char** argv) {
    using namespace ovorun::app;
    auto parsed = ParseRunOptions(argc, argv);
    if (const auto* exit = std::get_if<CommandLineExit>(&parsed)) {
        fmt::print(exit->code == 0 ? stdout : stderr, "{}\n", exit->text);
        return exit->code;
    }
    RunOptions options = std::get<RunOptions>(std::move(parsed));
    engine::Log::SetMinimumLevel(options.verbose ? engine::LogLevel::Debug : engine::LogLevel::Warning);
    if (options.report)
        return RunReport(options.dataDir ? std::filesystem::path(*options.dataDir) : engine::DataFolder());

    // A picture is a tool's work: it plays in a save of its own, never the player's.
    std::optional<ScratchFolder> scratch;
    if (options.screenshot && !options.dataDir) {
        if (auto made = ScratchFolder::Create()) scratch.emplace(std::move(*made));
        if (!scratch) {
            fmt::print(stderr,
                       "ovorun: no scratch folder for the screenshot's save ({}); name one with --data-dir\n",
                       std::strerror(errno));
            return 2;
        }
        options.dataDir = scratch->path().string();
    }
    if (!options.dataDir) {
        const auto folder = engine::DataFolder();
        if (const auto problem = DataFolderProblem(folder)) {
            fmt::print(stderr, "ovorun: the data folder '{}' {}; choose another with --data-dir\n",
                       folder.string(), *problem);
            return 2;
        }
    }

    const bool hasDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (options.headless) return RunHeadless(options);
    if (options.screenshot) {
        // Pictures need no display: the offscreen driver renders the same frame.
        options.offscreen = options.offscreen || !hasDisplay;
        return RunWindow(options);
    }
    if (!hasDisplay && !options.offscreen) return RunHeadlessInstead(options, "this machine has no display");
    return RunWindow(options);
}
