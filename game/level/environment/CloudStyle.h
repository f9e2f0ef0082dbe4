#pragma once
// The cloud styles a renderer could offer. The layer builds Fancy clouds (closed
// cells with side faces) unless asked for Puffs (rounded, shaded puffs per cell,
// CloudPuffs.h).

#include <cstdint>

namespace ovorun {

enum class CloudStyle : int32_t { Off = 0, Fast = 1, Fancy = 2, Puffs = 3 };

}  // namespace ovorun
