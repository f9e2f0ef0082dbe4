#pragma once
// The command line of `ovorun`, read and checked before anything is played:
// numbers in range, flags that make sense together, a state name for --at, and
// folders and files that can really be written (a run that would play and then
// fail to save or to write its picture is refused at once instead).
//   auto parsed = ParseRunOptions(argc, argv);
//   if (auto* exit = std::get_if<CommandLineExit>(&parsed)) { print exit->text; return exit->code; }

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "app/RunOptions.h"

namespace ovorun::app {

// Why the program ends before playing: --help (code 0, the help text) or a refusal (non-zero, one message).
struct CommandLineExit {
    int code = 0;
    std::string text;
};

std::variant<RunOptions, CommandLineExit> ParseRunOptions(int argc, const char* const* argv);

// Empty when `folder` is, or can be made, a folder this process can write files in; otherwise why not
// ("is a file, not a folder", "cannot be created (Permission denied)"...). Creates the folder.
std::optional<std::string> DataFolderProblem(const std::filesystem::path& folder);
// Empty when `file` can be created or opened for writing; otherwise why not. Leaves no new file behind
// and never truncates an existing one.
std::optional<std::string> OutputFileProblem(const std::filesystem::path& file);

}  // namespace ovorun::app
