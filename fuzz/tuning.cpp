// The tuning asset (tuning.json): the bytes are written as the file and read by the
// game's own loader.

#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "game/content/Tuning.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ovorun::fuzz::InstallQuietLog();
    const auto file = ovorun::fuzz::ScratchFolder() / "tuning.json";
    ovorun::fuzz::WriteFile(file, {}, data, size);
    (void)ovorun::Tuning::Load(file);
    return 0;
}
