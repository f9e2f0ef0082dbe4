#pragma once
// The runner's feel as designers tune it in assets/tuning.json: forward speed,
// steering gain and the checkpoint turn time. Read once when a level builds its
// player; a value that is missing or outside its playable range is logged
// (which value, why it was refused) and takes its default.

#include <filesystem>

namespace ovorun {

struct Tuning {
    float runSpeed = 12.0f;         // world units per second along the wrapper's forward; 4 to 25
    float horizonSpeed = 8.0f;      // steering gain; 2 to 40
    float rotateSmoothTime = 0.6f;  // seconds of a checkpoint turn; 0.1 to 0.8

    // Reads `file`. The ranges, and what goes wrong outside them, are listed in Tuning.cpp.
    static Tuning Load(const std::filesystem::path& file);
    // Reads tuning.json in the asset folder.
    static Tuning Load();
};

}  // namespace ovorun
