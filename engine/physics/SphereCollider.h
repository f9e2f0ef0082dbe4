#pragma once
// A sphere of `radius` metres around `center`; scaled by the largest component of the lossy scale.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius) : radius_(radius) {}

    float radius() const { return radius_; }
    // A negative radius is logged and made 0.
    void SetRadius(float radius);

private:
    float radius_ = 0.5f;
};

}  // namespace engine
