/*
 * Keeps a body's settings in its own fields and mirrors them into Bullet while the body is live.
 * Setters either mark the body dirty for BulletWorld or, for gravity, damping and velocity, write
 * to the live body directly. Continuous forces and kinematic move targets wait in the shared entry
 * until the next BulletWorld::Step uses and clears them; impulses and velocity changes reach
 * Bullet at once.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BulletWorld.h"

namespace engine {

using physicsdetail::ToBt;
using physicsdetail::ToVec;

namespace {
constexpr float kMinMass = 1e-4f;
}

Rigidbody::~Rigidbody() {
    // The world's entry points back at this component, so it has to go before the memory does.
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    // The world_ test keeps a body from being registered twice. With no current physics module the
    // component stays unregistered and setters change fields only.
    if (PhysicsWorld* w = PhysicsWorld::Current(); w && !world_) w->bullet().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (!world_) return;
    // Kept for when it comes back; no flush here, the object may be half deactivated.
    if (entry_->inWorld && !entry_->kinematic) {
        // Read before RemoveBody, because velocity() and angularVelocity() fall back to these
        // fields once there is no live body.
        velocity_ = ToVec(entry_->body->getLinearVelocity());
        angularVelocity_ = ToVec(entry_->body->getAngularVelocity());
    }
    world_->RemoveBody(*this);
}

void Rigidbody::SetIsKinematic(bool value) {
    if (isKinematic_ == value) return;
    isKinematic_ = value;
    if (world_) world_->MarkDirty(*this);
}

void Rigidbody::SetUseGravity(bool value) {
    if (useGravity_ == value) return;
    useGravity_ = value;
    if (!world_) return;
    if (btRigidBody* b = world_->LiveBody(*this)) {
        world_->ApplyGravityFlag(*world_->Entry(*this));
        // Bullet does not integrate a sleeping body, so a resting one would ignore the new flag
        // until something else woke it.
        b->activate(true);
    }
}

void Rigidbody::SetMass(float kilograms) {
    // The negated comparison also catches NaN, which fails every ordering test. SetMass(-3) stores
    // 0.0001, while a tiny positive mass such as 0.00001 is kept as given.
    if (!(kilograms > 0.0f) || !std::isfinite(kilograms)) {
        Log::Warning("Rigidbody on '{}': mass {} must be above 0; using {}.", gameObject().name(), kilograms,
                     kMinMass);
        kilograms = kMinMass;
    }
    if (mass_ == kilograms) return;
    mass_ = kilograms;
    if (world_) world_->MarkDirty(*this);
}

void Rigidbody::SetDrag(float value) {
    // Negated so that NaN becomes 0 as well.
    if (!(value >= 0.0f)) {
        Log::Warning("Rigidbody on '{}': drag {} is below 0; using 0.", gameObject().name(), value);
        value = 0.0f;
    }
    if (drag_ == value) return;
    drag_ = value;
    if (world_ && world_->LiveBody(*this)) world_->ApplyDamping(*world_->Entry(*this));
}

void Rigidbody::SetAngularDrag(float value) {
    if (!(value >= 0.0f)) {
        Log::Warning("Rigidbody on '{}': angular drag {} is below 0; using 0.", gameObject().name(), value);
        value = 0.0f;
    }
    if (angularDrag_ == value) return;
    angularDrag_ = value;
    if (world_ && world_->LiveBody(*this)) world_->ApplyDamping(*world_->Entry(*this));
}

Vector3 Rigidbody::velocity() const {
    // Bullet's value wins while the body is live, since forces and contacts change it without
    // touching the field. Otherwise a kinematic body answers zero, even if velocity_ still holds a
    // value from when it was dynamic.
    if (btRigidBody* b = world_ ? world_->LiveBody(*this) : nullptr) return ToVec(b->getLinearVelocity());
    return isKinematic_ ? Vector3(0.0f) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    if (isKinematic_) return;
    velocity_ = v;
    if (btRigidBody* b = world_ ? world_->LiveBody(*this) : nullptr) {
        // setLinearVelocity does not apply the linear factor itself. With a factor of (1, 0, 1), a
        // request for (2, 5, 0) becomes (2, 0, 0), while velocity_ keeps the full request.
        b->setLinearVelocity(ToBt(v) * b->getLinearFactor());
        b->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (btRigidBody* b = world_ ? world_->LiveBody(*this) : nullptr) return ToVec(b->getAngularVelocity());
    return isKinematic_ ? Vector3(0.0f) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (isKinematic_) return;
    angularVelocity_ = w;
    if (btRigidBody* b = world_ ? world_->LiveBody(*this) : nullptr) {
        b->setAngularVelocity(ToBt(w) * b->getAngularFactor());
        b->activate(true);
    }
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
    if (constraints_ == value) return;
    constraints_ = value;
    if (world_) world_->MarkDirty(*this);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    if (collisionDetectionMode_ == mode) return;
    collisionDetectionMode_ = mode;
    if (world_) world_->MarkDirty(*this);
}

Vector3 Rigidbody::position() const {
    // A target set by MovePosition counts as the position at once; WriteBack later moves the
    // transform there and clears the flag.
    if (entry_ && entry_->movePositionPending) return entry_->movePosition;
    return transform().position();
}

Quaternion Rigidbody::rotation() const {
    if (entry_ && entry_->moveRotationPending) return entry_->moveRotation;
    return transform().rotation();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    btRigidBody* b = world_ ? world_->LiveBody(*this) : nullptr;
    // Without a live body the force is dropped, not kept for later.
    if (!b || isKinematic_) return;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            entry_->force += f;
            break;
        case ForceMode::Acceleration:
            // Bullet divides a force by the mass, so multiplying first leaves the acceleration as
            // asked: 3 m/s² on 2 kg queues 6 N, and 6 / 2 is 3 again.
            entry_->force += f * mass_;
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            b->setLinearVelocity(b->getLinearVelocity() + f * b->getLinearFactor());
            break;
    }
    b->activate(true);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    btRigidBody* b = world_ ? world_->LiveBody(*this) : nullptr;
    if (!b || isKinematic_) return;
    // Measured from the body's origin. A force (0, 0, 10) with an arm of (1, 0, 0) adds the torque
    // (0, -10, 0).
    const Vector3 arm = position - ToVec(b->getWorldTransform().getOrigin());
    AddForce(force, mode);
    AddTorque(Vec3::Cross(arm, force), mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    btRigidBody* b = world_ ? world_->LiveBody(*this) : nullptr;
    if (!b || isKinematic_) return;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            entry_->torque += t;
            break;
        case ForceMode::Acceleration: {
            // Torque = world inertia × angular acceleration, from the body-space diagonal inertia.
            const btMatrix3x3& basis = b->getWorldTransform().getBasis();
            const btVector3 inv = b->getInvInertiaDiagLocal();
            btVector3 local = basis.transpose() * t;
            // Bullet stores inverse inertia, so dividing by it multiplies by the inertia: 3 rad/s²
            // with an inverse of 0.5 needs a torque of 6. An inverse of 0 marks an axis that
            // torque cannot turn; it gets none, which also avoids a division by zero.
            for (int i = 0; i < 3; ++i) local[i] = inv[i] != 0.0f ? local[i] / inv[i] : 0.0f;
            entry_->torque += basis * local;
            break;
        }
        case ForceMode::Impulse:
            b->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor());
            break;
    }
    b->activate(true);
}

void Rigidbody::MovePosition(const Vector3& position) {
    // Only noted here: SyncBodies feeds the target to Bullet and WriteBack then sets the
    // transform. Of several calls before a step, the last one counts.
    if (isKinematic_ && entry_) {
        entry_->movePositionPending = true;
        entry_->movePosition = position;
        return;
    }
    // SyncBodies sees the changed matrix at the next step and places the Bullet body there,
    // keeping its velocity.
    transform().SetPosition(position);
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    if (isKinematic_ && entry_) {
        entry_->moveRotationPending = true;
        // Bullet builds its rotation matrix from this, so it must be of unit length.
        entry_->moveRotation = glm::normalize(rotation);
        return;
    }
    transform().SetRotation(rotation);
}

void Rigidbody::Sleep() {
    btRigidBody* b = world_ ? world_->LiveBody(*this) : nullptr;
    if (!b || isKinematic_) return;
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    // The forced call takes effect even on a body whose state forbids deactivation, which
    // setActivationState would leave as it is. WriteBack then skips the body until it is active
    // again.
    b->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = world_ ? world_->LiveBody(*this) : nullptr; b && !isKinematic_) b->activate(true);
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* b = world_ ? world_->LiveBody(*this) : nullptr;
    return b && !isKinematic_ && !b->isActive();
}

}  // namespace engine
