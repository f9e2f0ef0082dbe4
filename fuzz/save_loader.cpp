// The stored "GameData" text, read as at start-up (Database::Load hands the
// stored text to FromJson). Besides not crashing, what it gives must be a
// document the game can keep: written again it reads back with no problem and
// no repair, and the same text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "game/core/GameDataJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ovorun::fuzz::InstallQuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ovorun::GameDataReadResult read = ovorun::FromJson(text);

    const std::string saved = ovorun::ToJson(read.data);
    const ovorun::GameDataReadResult again = ovorun::FromJson(saved);
    if (!again.problems.empty() || !again.repairs.empty() || ovorun::ToJson(again.data) != saved) std::abort();
    return 0;
}
