/*
 * Supplies the pixel size to lay out on, with a fixed fallback, and the canvas scale factor for
 * it.
 */
#include "engine/ui/internal/UIScreen.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Screen.h"

namespace engine {

Vector2 UIScreen::Size() {
    if (!Engine::HasCurrent()) return {kDefaultWidth, kDefaultHeight};
    const int w = Screen::width(), h = Screen::height();
    if (w <= 0 || h <= 0) return {kDefaultWidth, kDefaultHeight};
    return {static_cast<float>(w), static_cast<float>(h)};
}

float UIScreen::ScaleFactor(Vector2 screen, Vector2 reference, float matchWidthOrHeight) {
    if (reference.x <= 0.0f || reference.y <= 0.0f) return 1.0f;
    const float logW = std::log2(screen.x / reference.x);
    const float logH = std::log2(screen.y / reference.y);
    // Blending logarithms treats halving and doubling as equal: ratios 2 and 0.5 at match 0.5 give
    // 1, not 1.25.
    return std::exp2(Mathf::LerpUnclamped(logW, logH, Mathf::Clamp01(matchWidthOrHeight)));
}

}  // namespace engine
