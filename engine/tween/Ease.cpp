/*
 * Computes easing curves in closed form. Evaluate settles both ends first, so the formulas see
 * only t strictly between 0 and 1, and the piecewise bounce has its own function.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/math/Math.h"

namespace engine {
namespace {

// Four parabolas of equal steepness, shifted so that neighbours meet at 1: at t = 1/2.75 the first
// gives 7.5625 / 7.5625 = 1 and the second 0.25 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // The endpoints are pinned so that cosines and powers never leave a tween a hair off its end.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;

    constexpr float pi = Mathf::PI;
    constexpr float c1 = kBackOvershoot;
    constexpr float c2 = c1 * 1.525f;
    constexpr float c3 = c1 + 1.0f;
    // Out curves are the In curves run backwards, 1 - f(1 - t): OutQuad at t = 0.25 has u = 0.75
    // and gives 0.4375.
    const float u = 1.0f - t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * pi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * pi * 0.5f);
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(pi * t));
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - u * u;
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - u * u * u;
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
        case Ease::InBack:
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack:
            return 1.0f - c3 * u * u * u + c1 * u * u;
        // Both branches give 0.5 at t = 0.5, where s is 1 in the first and -1 in the second.
        case Ease::InOutBack: {
            float s = 2.0f * t;
            if (t < 0.5f) return 0.5f * s * s * ((c2 + 1.0f) * s - c2);
            s -= 2.0f;
            return 0.5f * (s * s * ((c2 + 1.0f) * s + c2) + 2.0f);
        }
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::OutElastic:
            // A fading sine around 1; near t = 0 the sine is -1, so the curve starts from 0.
            return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * (2.0f * pi / 3.0f)) + 1.0f;
    }
    return t;
}

}  // namespace engine
