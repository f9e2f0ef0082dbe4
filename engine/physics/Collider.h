#pragma once
// Base of the box, sphere and capsule colliders: the shapes that touch, trigger and are hit by queries.
// A collider belongs to the nearest Rigidbody on its object or a parent (it becomes part of that body);
// without one it is static. Only enabled colliders of active objects exist in the physics world; the
// shape follows the transform, scaled by its lossy scale. Changes take effect before the next physics
// step or query.

#include "engine/math/Math.h"
#include "engine/object/Component.h"

namespace engine {

class Rigidbody;

namespace physicsdetail {
struct ColliderEntry;
class BulletWorld;
}  // namespace physicsdetail

class Collider : public Component {
public:
    ~Collider() override;

    // A trigger reports OnTriggerEnter/Stay/Exit instead of pushing back; ray casts skip it by default.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);

    // Offset of the shape in the object's local space (scaled with the object).
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    // The shape's center in world space.
    Vector3 boundsCenter() const;

    // The body this collider moves with (on its object or a parent), or null for a static collider.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider() = default;
    // Size, radius, height or direction changed: rebuild the shape.
    void ShapeChanged();

private:
    friend class physicsdetail::BulletWorld;

    bool isTrigger_ = false;
    Vector3 center_{0.0f};
    physicsdetail::BulletWorld* world_ = nullptr;
    physicsdetail::ColliderEntry* entry_ = nullptr;
};

}  // namespace engine
