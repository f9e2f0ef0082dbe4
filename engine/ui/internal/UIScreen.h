#pragma once
// The screen the interface lays out on: the DisplaySettings service's render
// size, or a phone-sized 720 × 1280 when no display is provided (headless
// tests), so canvases always have a sensible size.

#include "engine/math/Math.h"

namespace engine {

struct UIScreen {
    static constexpr int kDefaultWidth = 720;
    static constexpr int kDefaultHeight = 1280;

    // Pixels; the current engine's display.
    static Vector2 Size();
    // Screen pixels per canvas unit for a canvas scaler.
    static float ScaleFactor(Vector2 screen, Vector2 reference, float matchWidthOrHeight);
};

}  // namespace engine
