#pragma once
// Base of the joints that tie a body to another body, or to its place in the world when it has no
// connected body. A joint needs a Rigidbody on its own object. The two bodies keep the relative pose
// they had when the joint came into the world; while both are kinematic the joint does nothing.
// Connected bodies do not collide with each other unless enableCollision is set.

#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace physicsdetail {
struct JointEntry;
class BulletWorld;
}  // namespace physicsdetail

class Joint : public Component {
public:
    ~Joint() override;

    Rigidbody* connectedBody() const { return connectedBody_.get(); }
    void SetConnectedBody(Rigidbody* body);
    // The pivot in this object's local space (scaled with it).
    const Vector3& anchor() const { return anchor_; }
    void SetAnchor(const Vector3& anchor);
    // The main axis in this object's local space: the hinge axis, or the twist axis.
    const Vector3& axis() const { return axis_; }
    void SetAxis(const Vector3& axis);
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool value);

    void OnEnable() override;
    void OnDisable() override;

protected:
    Joint() = default;
    // A limit or axis changed: the constraint is rebuilt before the next step.
    void Changed();

private:
    friend class physicsdetail::BulletWorld;

    Ref<Rigidbody> connectedBody_;
    Vector3 anchor_{0.0f};
    Vector3 axis_{1.0f, 0.0f, 0.0f};
    bool enableCollision_ = false;
    physicsdetail::BulletWorld* world_ = nullptr;
    physicsdetail::JointEntry* entry_ = nullptr;
};

}  // namespace engine
