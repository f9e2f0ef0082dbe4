#pragma once
// The runner's feel as designers tune it in assets/tuning.json: forward speed,
// steering gain and the checkpoint turn time. Read once when a level builds its
// player; a value that is missing or unusable is logged and keeps its default.

#include <filesystem>

namespace ovorun {

struct Tuning {
    float runSpeed = 12.0f;         // world units per second along the wrapper's forward
    float horizonSpeed = 8.0f;      // steering gain
    float rotateSmoothTime = 0.6f;  // seconds of a checkpoint turn

    // Reads `file`; every member must be a positive number.
    static Tuning Load(const std::filesystem::path& file);
    // Reads tuning.json in the asset folder.
    static Tuning Load();
};

}  // namespace ovorun
