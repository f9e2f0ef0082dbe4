/*
 * Compares colours channel by channel, alpha included; a difference of exactly the tolerance still
 * counts as equal.
 */
#include "engine/render/Color.h"

#include <cmath>

namespace engine {

bool Approximately(const Color& a, const Color& b, float tolerance) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance && std::fabs(a.a - b.a) <= tolerance;
}

}  // namespace engine
