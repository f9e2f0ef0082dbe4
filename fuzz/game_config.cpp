// The game config asset (game_config.json): the bytes are written as the file and read by the
// game's own loader.

#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "game/core/ConfigAssets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ovorun::fuzz::InstallQuietLog();
    const auto file = ovorun::fuzz::ScratchFolder() / "game_config.json";
    ovorun::fuzz::WriteFile(file, {}, data, size);
    (void)ovorun::LoadGameConfig(file);
    return 0;
}
