// Collider shapes. Each collider keeps one unit-sized Bullet shape for its life and is sized through
// local scaling, so scale tweens (the runner grows at every gate) resize it without allocating.

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/internal/BulletWorld.h"

namespace engine::physicsdetail {
namespace {

// Scaling is divided by on the next resize, so it never reaches 0.
constexpr float kMinExtent = 1e-4f;
// Upper limit of a box's margin, reached once the thinnest half extent is 0.08; a half extent of
// 0.02 gets 0.01.
constexpr float kBoxMargin = 0.04f;

float MaxOf(float a, float b) {
    return std::max(a, b);
}

// Widens only the bounds the broadphase sees, so pairs are found a little early; the shape that
// contacts are computed from stays the same size.
template <typename Shape>
class Padded final : public Shape {
public:
    using Shape::Shape;
    void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override {
        Shape::getAabb(t, aabbMin, aabbMax);
        const btVector3 pad(kShapePadding, kShapePadding, kShapePadding);
        aabbMin -= pad;
        aabbMax += pad;
    }
};

}  // namespace

// Returns true when it made a new shape, which still has unit size until ApplyGeometry scales it.
// The axis is part of Bullet's capsule type, so a changed direction needs a new object; boxes and
// spheres keep axis -1 and are made once.
bool BulletWorld::EnsureShape(ColliderEntry& c) {
    int axis = -1;
    if (c.kind == ShapeKind::Capsule)
        axis = std::clamp(static_cast<CapsuleCollider*>(c.collider)->direction(), 0, 2);
    if (c.shape && axis == c.capsuleAxis) return false;
    switch (c.kind) {
        case ShapeKind::Box:
            c.shape = std::make_unique<Padded<btBoxShape>>(btVector3(0.5f, 0.5f, 0.5f));
            break;
        case ShapeKind::Sphere:
            c.shape = std::make_unique<Padded<btSphereShape>>(1.0f);
            break;
        case ShapeKind::Capsule:
            // Bullet's capsule height leaves out the caps, so radius 1 and height 2 give a core
            // line reaching 1 either way. The plain btCapsuleShape stands along Y.
            if (axis == 0)
                c.shape = std::make_unique<Padded<btCapsuleShapeX>>(1.0f, 2.0f);
            else if (axis == 2)
                c.shape = std::make_unique<Padded<btCapsuleShapeZ>>(1.0f, 2.0f);
            else
                c.shape = std::make_unique<Padded<btCapsuleShape>>(1.0f, 2.0f);
            break;
    }
    c.capsuleAxis = axis;
    return true;
}

void BulletWorld::ApplyGeometry(ColliderEntry& c) {
    const Transform& t = c.collider->transform();
    c.scale = t.lossyScale();
    // Mirrored objects have negative scale, but extents must be positive. c.scale keeps the signs,
    // since SyncColliders compares it with the transform's scale.
    const Vector3 s = glm::abs(c.scale);
    switch (c.kind) {
        case ShapeKind::Box: {
            Vector3 half = glm::max(glm::abs(static_cast<BoxCollider*>(c.collider)->size()) * s * 0.5f,
                                    Vector3(kMinExtent));
            float smallest = std::min(half.x, std::min(half.y, half.z));
            auto& box = static_cast<btBoxShape&>(*c.shape);
            // A thin box keeps its real thickness: the margin is inside the extents and must stay smaller.
            box.setMargin(std::min(kBoxMargin, smallest * 0.5f));
            // The unit box has half extents of 0.5, so the scaling is the full size: a half extent
            // of 1.5 needs 3.
            box.setLocalScaling(ToBt(half * 2.0f));
            break;
        }
        case ShapeKind::Sphere: {
            float r =
                std::fabs(static_cast<SphereCollider*>(c.collider)->radius()) * MaxOf(s.x, MaxOf(s.y, s.z));
            r = std::max(r, kMinExtent);
            c.shape->setLocalScaling(btVector3(r, r, r));
            break;
        }
        case ShapeKind::Capsule: {
            const auto& capsule = *static_cast<CapsuleCollider*>(c.collider);
            const int axis = c.capsuleAxis;
            const float across = MaxOf(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            const float r = std::max(std::fabs(capsule.radius()) * across, kMinExtent);
            const float halfLine = std::max(std::fabs(capsule.height()) * s[axis] * 0.5f - r, kMinExtent);
            btVector3 scaling(r, r, r);
            scaling[axis] = halfLine;  // the unit capsule's half line is 1
            c.shape->setLocalScaling(scaling);
            break;
        }
    }
}

btTransform BulletWorld::ColliderPose(const ColliderEntry& c) const {
    const Transform& t = c.collider->transform();
    // A btTransform holds no scale, but the centre offset does get it through TransformPoint.
    return btTransform(ToBt(t.rotation()), ToBt(t.TransformPoint(c.collider->center())));
}

btTransform BulletWorld::ChildTransform(const ColliderEntry& c, const BodyEntry& b) const {
    const Transform& t = c.collider->transform();
    const Transform& bodyT = b.rigidbody->transform();
    const Quaternion inverse = Quat::Inverse(bodyT.rotation());
    // The offset is taken in world units and only turned into the body's frame, so the body's
    // scale stays in it, as the compound itself is not scaled. With an unturned body at x = 5 and
    // a collider centre at x = 7, it is (2, 0, 0).
    const Vector3 p = inverse * (t.TransformPoint(c.collider->center()) - bodyT.position());
    return btTransform(ToBt(glm::normalize(inverse * t.rotation())), ToBt(p));
}

btTransform BulletWorld::ChildWorldPose(const ColliderEntry& c) const {
    if (c.ownsObject()) return c.object ? c.object->getWorldTransform() : ColliderPose(c);
    // Undoes ChildTransform: the body at x = 5 and the offset of 2 give 7 again. Needs a collider
    // that is attached to a body.
    return c.body->body->getWorldTransform() * c.childTransform;
}

}  // namespace engine::physicsdetail
