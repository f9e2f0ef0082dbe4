/*
 * Brings the joint into the physics world on enable and takes it out on disable or destruction,
 * with world_ telling whether it is there. Setters store their value first and then call Changed,
 * which marks the joint only while it is in a world; otherwise the value just waits in its field.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BulletWorld.h"

namespace engine {

Joint::~Joint() {
    if (world_) world_->RemoveJoint(*this);
}

void Joint::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current(); w && !world_) w->bullet().AddJoint(*this);
}

void Joint::OnDisable() {
    if (world_) world_->RemoveJoint(*this);
}

void Joint::SetConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    Changed();
}

void Joint::SetAnchor(const Vector3& anchor) {
    anchor_ = anchor;
    Changed();
}

void Joint::SetAxis(const Vector3& axis) {
    axis_ = axis;
    Changed();
}

void Joint::SetEnableCollision(bool value) {
    enableCollision_ = value;
    Changed();
}

void Joint::Changed() {
    if (world_) world_->MarkDirty(*this);
}

}  // namespace engine
