#pragma once
// What a colour-blind player sees: the full dichromacies simulated with the
// matrices of Machado, Oliveira and Fernandes (2009, severity 1), applied to
// linear RGB (sRGB decoded first and encoded again after). Greys stay grey:
// every row of each matrix sums to one.

#include <array>
#include <cstdint>
#include <string_view>

#include "tools/image/Png.h"

namespace ovorun::tools {

enum class Deficiency { Protanopia, Deuteranopia, Tritanopia };

inline constexpr std::array<Deficiency, 3> kDeficiencies = {Deficiency::Protanopia, Deficiency::Deuteranopia,
                                                            Deficiency::Tritanopia};

std::string_view Name(Deficiency deficiency);

// One sRGB colour as seen with `deficiency`.
std::array<uint8_t, 3> Simulate(Deficiency deficiency, std::array<uint8_t, 3> srgb);
// A copy of `image` as seen with `deficiency` (alpha kept).
Image Simulate(Deficiency deficiency, const Image& image);

}  // namespace ovorun::tools
