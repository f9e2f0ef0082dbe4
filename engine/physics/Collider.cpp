/*
 * Ties a collider's place in the physics world to being enabled: OnEnable adds it, OnDisable or
 * the destructor removes it, and setters in between mark it for a rebuild. The world_ pointer
 * decides each step: null allows adding, non-null allows removing or marking.
 */
#include "engine/physics/Collider.h"

#include "engine/object/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletWorld.h"

namespace engine {

Collider::~Collider() {
    if (world_) world_->RemoveCollider(*this);
}

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current(); w && !world_) w->bullet().AddCollider(*this);
}

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    ShapeChanged();
}

void Collider::SetCenter(const Vector3& center) {
    if (center_ == center) return;
    center_ = center;
    ShapeChanged();
}

Vector3 Collider::boundsCenter() const {
    return transform().TransformPoint(center_);
}

Rigidbody* Collider::attachedRigidbody() const {
    for (Transform* t = &transform(); t; t = t->parent()) {
        Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>();
        // A disabled or inactive body is passed over, so the next active one further up takes the
        // collider.
        if (rb && rb->isActiveAndEnabled()) return rb;
    }
    return nullptr;
}

void Collider::ShapeChanged() {
    if (world_) world_->MarkDirty(*this);
}

}  // namespace engine
