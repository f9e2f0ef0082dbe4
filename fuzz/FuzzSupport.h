#pragma once
// What the fuzz targets share: a quiet log and a scratch folder for the files
// the loaders read.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/log/Log.h"

namespace ovorun::fuzz {

// Keeps every message formatted (formatting a hostile value is part of what is
// tested) but drops it: millions of error lines would only slow the run.
class QuietLog final : public engine::LogSink {
public:
    QuietLog() {
        engine::Log::SetMinimumLevel(engine::LogLevel::Debug);
        engine::Log::AddSink(this);
    }
    void Write(engine::LogLevel, std::string_view) override {}
};

inline void InstallQuietLog() { static QuietLog log; }

// A folder of this process's own, in memory when the machine has /dev/shm: a
// store commit syncs its file, which on a disk costs a millisecond per input.
// Removed when the run ends normally; a crashed run leaves it to look at.
struct Scratch {
    std::filesystem::path folder;
    Scratch() {
        std::error_code error;
        std::filesystem::path base = "/dev/shm";
        if (!std::filesystem::is_directory(base, error)) base = std::filesystem::temp_directory_path();
        folder = base / ("ovorun-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    ~Scratch() {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
};

inline const std::filesystem::path& ScratchFolder() {
    static const Scratch scratch;
    return scratch.folder;
}

inline void WriteFile(const std::filesystem::path& file, std::string_view prefix, const std::uint8_t* data,
                      std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(prefix.data(), static_cast<std::streamsize>(prefix.size()));
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace ovorun::fuzz
