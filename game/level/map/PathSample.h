#pragma once
// One sampled point of a path: where it is, which way is up and forward there,
// its width and how far along the path it lies (0 at the start, 1 at the end).
// A plain value; rotation and right are derived from up and forward, with a
// sensible frame when the two coincide.

#include "engine/math/Math.h"

namespace ovorun {

class PathSample {
public:
    engine::Vector3 position = engine::Vec3::zero;
    engine::Vector3 up = engine::Vec3::up;
    engine::Vector3 forward = engine::Vec3::forward;
    float size = 1.0f;
    double percent = 0.0;

    PathSample() = default;
    PathSample(const engine::Vector3& position, const engine::Vector3& up, const engine::Vector3& forward,
               float size, double percent)
        : position(position), up(up), forward(forward), size(size), percent(percent) {}

    // Looks along forward with up as up. When the two coincide: straight up with world back as up
    // if they are world up, otherwise along forward with world up as up.
    engine::Quaternion rotation() const;
    // normalize(cross(up, forward)), with the same fallbacks (world right when both are world up).
    engine::Vector3 right() const;
};

}  // namespace ovorun
