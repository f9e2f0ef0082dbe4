#pragma once
// What OnCollisionEnter/Stay/Exit receive: the other collider and its body, the contact points and the
// impact. Valid only during the call (the physics world reuses it); copy what must be kept.

#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

namespace physicsdetail {
class BulletWorld;
}

struct ContactPoint {
    Vector3 point{0.0f};      // world space, between the two surfaces
    Vector3 normal{0.0f};     // unit, from the other collider towards this one
    float separation = 0.0f;  // metres; negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

class Collision {
public:
    // The other collider, its object and transform, and its body (null for a static collider).
    Collider& collider() const { return *collider_; }
    GameObject& gameObject() const;
    Transform& transform() const;
    Rigidbody* rigidbody() const { return rigidbody_; }

    // Empty on exit.
    const std::vector<ContactPoint>& contacts() const { return contacts_; }
    int contactCount() const { return static_cast<int>(contacts_.size()); }
    // The other body's velocity minus this one's, as they met (before the step), m/s.
    const Vector3& relativeVelocity() const { return relativeVelocity_; }
    // Total impulse the contact applied to this object during the step, N·s.
    const Vector3& impulse() const { return impulse_; }

private:
    friend class physicsdetail::BulletWorld;

    Collider* collider_ = nullptr;
    Rigidbody* rigidbody_ = nullptr;
    std::vector<ContactPoint> contacts_;
    Vector3 relativeVelocity_{0.0f};
    Vector3 impulse_{0.0f};
};

}  // namespace engine
