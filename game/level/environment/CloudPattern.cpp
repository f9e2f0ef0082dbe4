/*
 * Keeps the picture as one row-major byte array, with reads and writes sharing the same bounds
 * test.
 */
#include "game/level/environment/CloudPattern.h"

#include <algorithm>

namespace ovorun {

// width_ and height_ are declared before alpha_, so the array is sized from the clamped values:
// (-3, 8) gives no pixels.
CloudPattern::CloudPattern(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      alpha_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0) {}

uint8_t CloudPattern::GetAlpha(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return alpha_[static_cast<size_t>(y) * width_ + x];
}

void CloudPattern::SetAlpha(int x, int y, uint8_t alpha) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    alpha_[static_cast<size_t>(y) * width_ + x] = alpha;
}

}  // namespace ovorun
