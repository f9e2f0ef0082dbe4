#pragma once
// A physics body. Kinematic: it follows its transform (set by game code, tweens or MovePosition) and pushes
// dynamic bodies without being pushed. Dynamic: gravity, forces, contacts and joints move it, and each
// physics step writes its pose back to the transform. Its shape is every enabled collider on its object
// and on children that have no body of their own. Units: metres, kilograms, seconds; angular values in
// radians. Only active, enabled bodies exist in the physics world; values set meanwhile are kept.

#include <cstdint>

#include "engine/math/Math.h"
#include "engine/object/Component.h"

namespace engine {

namespace physicsdetail {
struct BodyEntry;
class BulletWorld;
}  // namespace physicsdetail

// Force and Acceleration act over the coming physics step (Force / mass × dt, Acceleration × dt);
// Impulse (/ mass) and VelocityChange change the velocity at once.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Continuous: a fast body is swept along its path each step, so it neither tunnels through thin
// colliders nor skips thin triggers. Costs a sweep per fast-moving step.
enum class CollisionDetectionMode { Discrete, Continuous };

// Axes the simulation may not move or turn (world axes).
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flags)) != 0;
}

class Rigidbody final : public Component {
public:
    Rigidbody() = default;
    ~Rigidbody() override;

    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool value);
    // Kilograms; a value not above 0 is logged and replaced by a small positive mass.
    float mass() const { return mass_; }
    void SetMass(float kilograms);
    // Linear and angular damping per second (0 = none), as the reference engine's drag values.
    float drag() const { return drag_; }
    void SetDrag(float value);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float value);

    // Metres per second, world space. Kinematic bodies report the velocity of their last step's move;
    // setting it on them has no effect.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    // Radians per second about world axes.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);

    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints value);
    CollisionDetectionMode collisionDetectionMode() const { return collisionDetectionMode_; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);

    // The body's pose: the transform's between steps, or a pending MovePosition/MoveRotation target.
    Vector3 position() const;
    Quaternion rotation() const;

    // Dynamic bodies only; wakes the body. Position is a world point (torque about the body's origin).
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    // Kinematic: moves there during the next step (pushing what is in the way), then sets the transform.
    // Dynamic: a teleport.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class physicsdetail::BulletWorld;

    bool isKinematic_ = false;
    bool useGravity_ = true;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    CollisionDetectionMode collisionDetectionMode_ = CollisionDetectionMode::Discrete;
    // Held while the body is not in a world.
    Vector3 velocity_{0.0f};
    Vector3 angularVelocity_{0.0f};

    physicsdetail::BulletWorld* world_ = nullptr;
    physicsdetail::BodyEntry* entry_ = nullptr;
};

}  // namespace engine
