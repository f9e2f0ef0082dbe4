#pragma once
// The ten monster kinds; the value indexes every per-kind list and counter.

#include <cstdint>
#include <string_view>

namespace ovorun {

enum class CharacterType : int32_t {
    Dino = 0,
    Gozilla = 1,
    Guardian = 2,
    Mommy = 3,
    Mutant = 4,
    Giant = 5,
    ToyBonnie = 6,
    ToyChica = 7,
    Withered = 8,
    Huggy = 9,
    Default = 10,
};

inline constexpr int kCharacterKinds = 10;  // kinds 0..9; Default is not a kind

constexpr std::string_view ToString(CharacterType type) {
    constexpr std::string_view names[] = {"Dino",      "Gozilla",  "Guardian", "Mommy", "Mutant", "Giant",
                                          "ToyBonnie", "ToyChica", "Withered", "Huggy", "Default"};
    const auto i = static_cast<int32_t>(type);
    return i >= 0 && i <= 10 ? names[i] : std::string_view("Unknown");
}

}  // namespace ovorun
