// Ray casts through Bullet's broadphase (its stacks are reused, so a cast allocates nothing), and overlap
// spheres tested exactly against each collider's primitive in creation order, after a bounds check.

#include <algorithm>
#include <cmath>

#include "engine/math/Ray.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletWorld.h"

namespace engine::physicsdetail {
namespace {

// Filters ray hits in two stages: needsCollision drops whole objects at the broadphase, then
// Accepted judges the one collider hit. The second stage is needed because a body is a compound
// whose colliders may lie on different layers.
class RayFilter : public btCollisionWorld::RayResultCallback {
public:
    RayFilter(const BulletWorld& world, LayerMask mask, bool triggers)
        : world_(world), mask_(mask), triggers_(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return world_.QueryAccepts(*static_cast<const btCollisionObject*>(proxy->m_clientObject), mask_,
                                   triggers_);
    }

protected:
    // The collider a result stands for when the query accepts it, else null.
    ColliderEntry* Accepted(const btCollisionWorld::LocalRayResult& r) const {
        // For a compound, Bullet passes the index of the child hit in m_triangleIndex; -1 is used
        // when there is no such information.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderEntry* c = world_.ColliderOf(r.m_collisionObject, child);
        return c && world_.QueryAccepts(*c, mask_, triggers_) ? c : nullptr;
    }
    static btVector3 WorldNormal(const btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
        // A normal is a direction, so only the rotation applies, not the object's position.
        return normalInWorldSpace ? r.m_hitNormalLocal
                                  : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    }

private:
    const BulletWorld& world_;
    LayerMask mask_;
    bool triggers_;
};

class ClosestRay final : public RayFilter {
public:
    using RayFilter::RayFilter;
    ColliderEntry* best = nullptr;
    btVector3 normal{0, 0, 0};

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ColliderEntry* c = Accepted(r);
        // Returning the unchanged fraction keeps a refused collider from shortening the ray and
        // hiding what lies behind it. With the closest hit at 0.4, one at 0.7 is skipped too.
        if (!c || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        best = c;
        normal = WorldNormal(r, normalInWorldSpace);
        // The smaller fraction lets Bullet leave out whatever lies farther along the ray.
        return r.m_hitFraction;
    }
};

class AllRay final : public RayFilter {
public:
    AllRay(const BulletWorld& world, LayerMask mask, bool triggers, const Ray& ray, float length,
           std::vector<RaycastHit>& hits)
        : RayFilter(world, mask, triggers), ray_(ray), length_(length), hits_(hits) {}

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ColliderEntry* c = Accepted(r);
        if (!c) return m_closestHitFraction;
        m_collisionObject = r.m_collisionObject;
        RaycastHit hit;
        hit.collider = c->collider;
        hit.rigidbody = c->body ? c->body->rigidbody : nullptr;
        // The fraction runs from 0 at the origin to 1 at the ray's end: 0.25 on a 40 m ray is 10
        // m.
        hit.distance = r.m_hitFraction * length_;
        hit.point = ray_.GetPoint(hit.distance);
        hit.normal = ToVec(WorldNormal(r, normalInWorldSpace).normalized());
        hits_.push_back(hit);
        return m_closestHitFraction;  // stays 1: keep collecting
    }

private:
    // The ray and the hit list are borrowed from RaycastAll's arguments, so this object must not
    // outlive that call.
    const Ray& ray_;
    float length_;
    std::vector<RaycastHit>& hits_;
};

// Brings the centre into the shape's own space, finds the nearest point of the box or of the
// sphere's or capsule's core, and compares squared distances. Exact touching counts. The pose
// carries no scale; the shape's dimensions already include it.
bool SphereTouches(const ColliderEntry& c, const btTransform& pose, const btVector3& center, float radius) {
    const btVector3 local = pose.invXform(center);
    switch (c.kind) {
        case ShapeKind::Box: {
            // The margin is part of the box, so extents without it would make the box too small.
            // For half extents of 1, a centre at (3, 0, 0) has its nearest point at (1, 0, 0):
            // squared distance 4, which a radius of 2 just reaches. A centre inside the box is its
            // own nearest point, at distance 0.
            const btVector3 h = static_cast<const btBoxShape&>(*c.shape).getHalfExtentsWithMargin();
            btVector3 nearest(std::clamp(local.x(), -h.x(), h.x()), std::clamp(local.y(), -h.y(), h.y()),
                              std::clamp(local.z(), -h.z(), h.z()));
            return (local - nearest).length2() <= radius * radius;
        }
        case ShapeKind::Sphere: {
            const float r = radius + static_cast<const btSphereShape&>(*c.shape).getRadius();
            return local.length2() <= r * r;
        }
        case ShapeKind::Capsule: {
            const auto& capsule = static_cast<const btCapsuleShape&>(*c.shape);
            const int axis = capsule.getUpAxis();
            const float half = capsule.getHalfHeight();
            btVector3 nearest(0, 0, 0);
            // The half height covers the core line without the round caps; adding the capsule's
            // radius below brings them in. With half 1, capsule radius 0.5 and sphere radius 0.25,
            // a centre 1.7 up the axis is 0.7 from the line, within 0.75.
            nearest[axis] = std::clamp(local[axis], -half, half);
            const float r = radius + capsule.getRadius();
            return (local - nearest).length2() <= r * r;
        }
    }
    return false;
}

// Cheap first test with a cube around the sphere. It may pass near misses at the corners, which
// SphereTouches then sorts out. An object without a broadphase proxy has no bounds to test and
// counts as not touched.
bool AabbTouchesSphere(const btCollisionObject& object, const btVector3& center, float radius) {
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy) return false;
    const btVector3 e(radius, radius, radius);
    return TestAabbAgainstAabb2(proxy->m_aabbMin, proxy->m_aabbMax, center - e, center + e);
}

}  // namespace

bool BulletWorld::QueryAccepts(const btCollisionObject& object, LayerMask mask, bool hitTriggers) const {
    // A body passes as soon as it has a solid collider; mask and trigger flag are left to the
    // check of the child actually hit.
    if (object.getUserIndex() == kBodyObject)
        return !static_cast<const BodyEntry*>(object.getUserPointer())->solids.empty();
    if (object.getUserIndex() == kColliderObject)
        return QueryAccepts(*static_cast<const ColliderEntry*>(object.getUserPointer()), mask, hitTriggers);
    return false;
}

bool BulletWorld::QueryAccepts(const ColliderEntry& c, LayerMask mask, bool hitTriggers) const {
    if (c.trigger && !hitTriggers) return false;
    // The object's current layer: queries between steps see a layer change at once.
    return (mask & Layers::Mask(c.collider->gameObject().layer())) != 0;
}

namespace {
// A ray of unlimited length ends just past the farthest corner of the world's bounds: a long segment
// would cost float precision in the hit fraction.
float RayLength(const btBroadphaseInterface& broadphase, const Ray& ray, float maxDistance) {
    // A length of 0 tells the callers to report no hit. The negated test covers NaN, and the 0.5
    // separates a unit direction from a zero one.
    if (!(maxDistance > 0.0f) || Vec3::SqrMagnitude(ray.direction) < 0.5f) return 0.0f;
    btVector3 lo, hi;
    broadphase.getBroadphaseAabb(lo, hi);
    const btVector3 o = ToBt(ray.origin);
    // Takes the farther face on each axis. From the origin, bounds of (-3, 0, 0) to (2, 0, 4) give
    // (3, 0, 4), whose length is 5, so an unlimited ray is cut to 6 m.
    btVector3 far(std::max(std::fabs(lo.x() - o.x()), std::fabs(hi.x() - o.x())),
                  std::max(std::fabs(lo.y() - o.y()), std::fabs(hi.y() - o.y())),
                  std::max(std::fabs(lo.z() - o.z()), std::fabs(hi.z() - o.z())));
    return std::min(maxDistance, far.length() + 1.0f);
}
}  // namespace

bool BulletWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                          bool hitTriggers) {
    // Pending changes go in first, because RayLength reads the broadphase bounds and the cast
    // walks the same tree.
    Flush();
    const float length = RayLength(broadphase_, ray, maxDistance);
    if (length <= 0.0f) return false;
    const btVector3 from = ToBt(ray.origin);
    const btVector3 to = ToBt(ray.GetPoint(length));
    ClosestRay cast(*this, mask, hitTriggers);
    dynamics_->rayTest(from, to, cast);
    // On a miss the caller's hit is left untouched.
    if (!cast.best) return false;
    hit.collider = cast.best->collider;
    hit.rigidbody = cast.best->body ? cast.best->body->rigidbody : nullptr;
    hit.distance = cast.m_closestHitFraction * length;
    hit.point = ray.GetPoint(hit.distance);
    hit.normal = ToVec(cast.normal.normalized());
    return true;
}

int BulletWorld::RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance, LayerMask mask,
                            bool hitTriggers) {
    // Cleared before the early return, so an empty ray does not hand back the hits of an earlier
    // call.
    hits.clear();
    Flush();
    const float length = RayLength(broadphase_, ray, maxDistance);
    if (length <= 0.0f) return 0;
    AllRay cast(*this, mask, hitTriggers, ray, length, hits);
    dynamics_->rayTest(ToBt(ray.origin), ToBt(ray.GetPoint(length)), cast);
    // Bullet reports hits in the order it visits objects, not by distance.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return static_cast<int>(hits.size());
}

int BulletWorld::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                               LayerMask mask, bool hitTriggers) {
    results.clear();
    Flush();
    // A negative or NaN radius becomes a point test, which still finds colliders that contain the
    // centre.
    if (!(radius >= 0.0f)) radius = 0.0f;
    const btVector3 c = ToBt(center);
    for (auto& cp : colliders_) {
        const ColliderEntry& e = *cp;
        if (!e.shape || !QueryAccepts(e, mask, hitTriggers)) continue;
        // A collider with its own collision object is checked by that object's bounds; one merged
        // into a body goes by the whole body's bounds and needs a valid place in its compound.
        if (e.ownsObject()) {
            if (!e.objectInWorld || !AabbTouchesSphere(*e.object, c, radius)) continue;
        } else if (!e.body || !e.body->inWorld || e.childIndex < 0 ||
                   !AabbTouchesSphere(*e.body->body, c, radius)) {
            continue;
        }
        // Must follow the checks above: for a merged collider, ChildWorldPose dereferences its
        // body without a test.
        if (SphereTouches(e, ChildWorldPose(e), c, radius)) results.push_back(e.collider);
    }
    return static_cast<int>(results.size());
}

}  // namespace engine::physicsdetail
