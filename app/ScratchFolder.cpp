/*
 * Creates a uniquely named folder and ties its removal to one owning object; an empty path_ marks
 * an object that owns nothing.
 */
#include "app/ScratchFolder.h"

#include <stdlib.h>

#include <string>
#include <system_error>

namespace ovorun::app {

std::optional<ScratchFolder> ScratchFolder::Create() {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    std::string name = ((ec ? std::filesystem::path("/tmp") : base) / "ovorun-XXXXXX").string();
    if (!::mkdtemp(name.data())) return std::nullopt;
    return ScratchFolder(name);
}

ScratchFolder::ScratchFolder(ScratchFolder&& other) noexcept : path_(std::move(other.path_)) {
    // A moved-from path has an unspecified value, so it is cleared: otherwise both destructors
    // could remove the folder.
    other.path_.clear();
}

ScratchFolder::~ScratchFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace ovorun::app
