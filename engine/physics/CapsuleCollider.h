#pragma once
// A capsule around `center`: `height` metres end to end (hemispheres included) along local axis
// `direction` (0 = x, 1 = y, 2 = z), `radius` metres thick. A height below 2 × radius is a sphere.

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, int direction = 1)
        : radius_(radius), height_(height), direction_(direction) {}

    float radius() const { return radius_; }
    float height() const { return height_; }
    int direction() const { return direction_; }
    void SetRadius(float radius);
    void SetHeight(float height);
    // Anything but 0, 1 or 2 is logged and replaced by 1.
    void SetDirection(int axis);

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
