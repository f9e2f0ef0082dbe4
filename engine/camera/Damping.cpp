#include "engine/camera/Damping.h"

#include <cmath>

namespace engine {

float Damp(float amount, float dampTime, float deltaTime) {
    if (dampTime <= 0.0f) return amount;
    if (deltaTime <= 0.0f) return 0.0f;
    // ln(100): after dampTime seconds 1 % of the gap is left, whatever the frame rate.
    constexpr float kLn100 = 4.60517019f;
    return amount * (1.0f - std::exp(-kLn100 * deltaTime / dampTime));
}

}  // namespace engine
