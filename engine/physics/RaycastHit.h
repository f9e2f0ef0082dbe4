#pragma once
// One hit of a ray cast: the collider hit, where, the surface normal there and how far along the ray.

#include "engine/math/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the hit collider's body, null for a static collider
    Vector3 point{0.0f};             // world space
    Vector3 normal{0.0f};            // unit, world space, facing the ray's origin side
    float distance = 0.0f;           // metres from the ray's origin

    // The body's transform when the collider has one, else the collider's.
    Transform* transform() const;
};

}  // namespace engine
