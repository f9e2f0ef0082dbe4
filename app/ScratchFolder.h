#pragma once
// A fresh folder under the system's temporary folder, removed with everything in
// it when the object goes: where tools (screenshots) keep a save of their own, so
// they never advance the player's.

#include <filesystem>
#include <optional>

namespace ovorun::app {

class ScratchFolder {
public:
    // Empty when the temporary folder cannot be made (errno tells why).
    static std::optional<ScratchFolder> Create();
    ~ScratchFolder();
    ScratchFolder(ScratchFolder&& other) noexcept;  // the folder is then `this`'s to remove
    ScratchFolder& operator=(ScratchFolder&&) = delete;
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    explicit ScratchFolder(std::filesystem::path path) : path_(std::move(path)) {}
    std::filesystem::path path_;
};

}  // namespace ovorun::app
