#pragma once
// The cloud styles a renderer could offer; the built clouds are always Fancy
// (closed cells with side faces).

#include <cstdint>

namespace ovorun {

enum class CloudStyle : int32_t { Off = 0, Fast = 1, Fancy = 2 };

}  // namespace ovorun
