#pragma once
// The engine's seedable random source: a PCG32 generator whose every result is
// the same on every platform, so a seed replays the same run anywhere. Not
// synchronised: a thread other than the main one owns its own instance.

#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 0) { InitState(seed); }

    // The process-wide source; the engine seeds it per run.
    static Random& Global();

    void InitState(uint64_t seed);

    // Raw 32 uniform bits.
    uint32_t NextUInt();

    // min <= r < max; min when max <= min.
    int Range(int min, int max);
    // Between min and max, both inclusive (either order).
    float Range(float min, float max);
    // 0 <= r <= 1.
    float Value();

    glm::vec2 InsideUnitCircle();  // length <= 1
    glm::vec3 InsideUnitSphere();  // length <= 1
    glm::vec3 OnUnitSphere();      // length 1

private:
    uint64_t state_ = 0;
    uint64_t increment_ = 0;
};

}  // namespace engine
