#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

// Float results must not depend on whether the compiler fuses a*b+c into one
// instruction, so products and sums below are kept in separate statements.

namespace engine {
namespace {
// A fixed stream: the seed alone picks the sequence. 54 is the stream of the
// generator's published reference outputs, which lets the tests pin ours.
constexpr uint64_t kStream = 54;
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
}  // namespace

Random& Random::Global() {
    static Random instance;
    return instance;
}

void Random::InitState(uint64_t seed) {
    state_ = 0;
    increment_ = (kStream << 1u) | 1u;
    NextUInt();
    state_ += seed;
    NextUInt();
}

uint32_t Random::NextUInt() {
    const uint64_t old = state_;
    state_ = old * kMultiplier + increment_;
    const auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    // Draws below the threshold would make low results more likely; skip them.
    const uint32_t threshold = (0u - span) % span;
    uint32_t r = NextUInt();
    while (r < threshold) r = NextUInt();
    return static_cast<int>(min + static_cast<int64_t>(r % span));
}

float Random::Value() {
    // 24 bits fill a float's mantissa; dividing by the largest draw makes 1 reachable.
    return static_cast<float>(NextUInt() >> 8u) / 16777215.0f;
}

float Random::Range(float min, float max) {
    const float t = Value();
    const float scaled = (max - min) * t;
    const float r = min + scaled;
    // Rounding may step just past an end.
    return std::clamp(r, std::min(min, max), std::max(min, max));
}

glm::vec2 Random::InsideUnitCircle() {
    // Rejection keeps to + * and <, which round the same everywhere (unlike sin/cos).
    for (;;) {
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        const float xx = x * x;
        const float yy = y * y;
        if (xx + yy <= 1.0f) return {x, y};
    }
}

glm::vec3 Random::InsideUnitSphere() {
    for (;;) {
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        const float z = Range(-1.0f, 1.0f);
        const float xx = x * x;
        const float yy = y * y;
        const float zz = z * z;
        const float xy = xx + yy;
        if (xy + zz <= 1.0f) return {x, y, z};
    }
}

glm::vec3 Random::OnUnitSphere() {
    for (;;) {
        const glm::vec3 p = InsideUnitSphere();
        const float xx = p.x * p.x;
        const float yy = p.y * p.y;
        const float zz = p.z * p.z;
        const float xy = xx + yy;
        const float lengthSquared = xy + zz;
        // Too near the centre the direction is mostly rounding noise.
        if (lengthSquared < 1e-6f) continue;
        const float length = std::sqrt(lengthSquared);  // correctly rounded everywhere
        return {p.x / length, p.y / length, p.z / length};
    }
}

}  // namespace engine
