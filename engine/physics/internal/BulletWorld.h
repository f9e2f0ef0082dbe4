#pragma once
// Private to engine/physics; game code never includes it. The Bullet world behind PhysicsWorld and the
// bookkeeping that ties Rigidbody, Collider and Joint components to Bullet objects.
//
// Components only register, unregister and mark themselves dirty; the world rebuilds what changed in
// Flush, which runs before every step and query (and before a body's live state is read or written).
// Each body is one btRigidBody whose compound shape holds its solid colliders; every trigger and every
// static collider is a collision object of its own. A pair filter decides which objects are paired at
// all, from the layer table and the reference engine's rules (a trigger needs a body on one side, a
// collision needs a dynamic body on one side), because Bullet's default groups never pair static with
// kinematic objects.

// Optimised builds inline Bullet's own shape code into ours (we subclass its shapes), and GCC then flags
// a plane in btBoxShape::getPlane as maybe uninitialised; it is Bullet's code, not ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <btBulletDynamicsCommon.h>
#pragma GCC diagnostic pop

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Layers.h"
#include "engine/object/Object.h"
#include "engine/physics/Collision.h"

namespace engine {
class Collider;
class Rigidbody;
class Joint;
class Transform;
class GameObject;
class Component;
struct Ray;
struct RaycastHit;
}  // namespace engine

namespace engine::physicsdetail {

struct BodyEntry;

enum class ShapeKind { Box, Sphere, Capsule };

// Every collider shape reports bounds this much larger than itself. A body's compound drops the contact
// of a child whose bounds stop overlapping, so without it a body resting a hair above the ground (well
// within the contact threshold) would lose and regain its contact every few steps.
inline constexpr float kShapePadding = 0.02f;

// What the user index of a Bullet collision object says its user pointer is.
enum ObjectKind : int { kNone = 0, kBodyObject = 1, kColliderObject = 2 };

struct ColliderEntry {
    Collider* collider = nullptr;
    uint32_t serial = 0;  // creation order; also orders contact pairs
    ShapeKind kind = ShapeKind::Box;
    BodyEntry* body = nullptr;  // null: static
    bool trigger = false;       // as built
    bool dirty = true;
    int layer = 0;
    Transform* parent = nullptr;  // parent of the collider's object when last resolved
    Matrix4 matrix{0.0f};         // world matrix last synced; zero forces the first sync
    Vector3 scale{0.0f};
    int capsuleAxis = -1;  // axis of the built capsule shape
    std::unique_ptr<btConvexInternalShape> shape;
    // Own collision object: static colliders and triggers. Solid colliders of a body are compound children.
    std::unique_ptr<btCollisionObject> object;
    bool objectInWorld = false;
    int childIndex = -1;
    btTransform childTransform = btTransform::getIdentity();

    bool ownsObject() const { return !body || trigger; }
};

struct BodyEntry {
    Rigidbody* rigidbody = nullptr;
    uint32_t serial = 0;
    int depth = 0;
    int layer = 0;
    Transform* parent = nullptr;
    bool dirty = true;
    bool inWorld = false;
    bool built = false;
    bool kinematic = false;  // as built
    bool continuous = false;
    bool compoundChanged = false;
    float sweptRadius = 0.0f;
    btDefaultMotionState motion;
    btCompoundShape compound{false};  // no inner tree: few children, and queries on it must not allocate
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderEntry*> solids;  // compound children in order
    Matrix4 matrix{0.0f};
    // Continuous forces gathered since the last step (Force and Acceleration modes).
    btVector3 force{0, 0, 0};
    btVector3 torque{0, 0, 0};
    bool movePositionPending = false;
    bool moveRotationPending = false;
    Vector3 movePosition{0.0f};
    Quaternion moveRotation = Quat::identity;
    btTransform stepStart = btTransform::getIdentity();
    btVector3 stepStartVelocity{0, 0, 0};
};

struct JointEntry {
    Joint* joint = nullptr;
    uint32_t serial = 0;
    bool dirty = true;
    BodyEntry* bodyA = nullptr;
    BodyEntry* bodyB = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
};

class BulletWorld {
public:
    BulletWorld();
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    // Registration, from the components' OnEnable/OnDisable and setters.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void MarkDirty(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void MarkDirty(Rigidbody& body);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    void MarkDirty(Joint& joint);

    // Applies every pending change.
    void Flush();
    void Step(float dt);

    // The live Bullet body (flushed first), or null when it is not in the world.
    btRigidBody* LiveBody(const Rigidbody& body);
    BodyEntry* Entry(const Rigidbody& body);
    void ApplyDamping(BodyEntry& entry);
    void ApplyGravityFlag(BodyEntry& entry);

    Vector3 gravity() const { return gravity_; }
    void SetGravity(const Vector3& gravity);
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool LayersCollide(int a, int b) const { return (collisionMask_[a] >> b) & 1u; }

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask, bool hitTriggers);
    int RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance, LayerMask mask,
                   bool hitTriggers);
    int OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results, LayerMask mask,
                      bool hitTriggers);

    // The pair filter's rule; also used by the trigger sweep of continuous bodies.
    bool NeedsPair(const btCollisionObject& a, const btCollisionObject& b) const;
    // The collider behind a Bullet object and compound child index (-1: none), or null.
    ColliderEntry* ColliderOf(const btCollisionObject* object, int childIndex) const;
    // Layer and trigger test of a query; compound bodies pass here and are tested per child.
    bool QueryAccepts(const btCollisionObject& object, LayerMask mask, bool hitTriggers) const;
    bool QueryAccepts(const ColliderEntry& collider, LayerMask mask, bool hitTriggers) const;
    btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }

private:
    struct RawContact {
        uint64_t key;
        bool trigger;
        int manifold;  // -1: found by a sweep, no points
        bool swapped;  // the manifold's first object is side B
        ColliderEntry* a;
        ColliderEntry* b;
    };
    struct PairRecord {
        uint64_t key;  // lower serial (side A) in the high half
        bool trigger;
        ObjectId colliderA, colliderB;
        ObjectId bodyA, bodyB;
        btVector3 velocityA, velocityB;
        uint32_t firstPoint, pointCount;
    };
    struct PointRecord {
        btVector3 point;
        btVector3 normal;  // towards side A
        float separation;
        float impulse;  // along normal, on side A
    };
    enum class Phase { Enter, Stay, Exit };
    struct Event {
        Phase phase;
        bool fromPrevious;
        uint32_t index;
    };

    void AdoptExisting();
    void DetectStructureChanges();
    void ResolveCollider(ColliderEntry& c);
    BodyEntry* FindBodyFor(const Collider& collider) const;
    void DetachFromBody(ColliderEntry& c);
    void RebuildBody(BodyEntry& b);
    void RebuildColliderObject(ColliderEntry& c);
    void RemoveColliderObject(ColliderEntry& c);
    void RebuildJoint(JointEntry& j);
    void DropConstraint(JointEntry& j);
    void UpdateMassProperties(BodyEntry& b);
    void UpdateContinuous(BodyEntry& b);
    void WakeBodiesTouching(const btCollisionObject& object);
    void MarkSubtreeColliders(const Transform& root);
    void RefreshWriteOrder();
    void ReaddAll();

    bool EnsureShape(ColliderEntry& c);
    void ApplyGeometry(ColliderEntry& c);
    btTransform ColliderPose(const ColliderEntry& c) const;
    btTransform ChildTransform(const ColliderEntry& c, const BodyEntry& b) const;
    btTransform ChildWorldPose(const ColliderEntry& c) const;

    void SyncBodies();
    void SyncColliders();
    void ApplyForces();
    void WriteBack();
    void SweepContinuous();
    void CollectContacts();
    void BuildEvents();
    void Dispatch();
    void DeliverTrigger(Phase phase, ObjectId self, ObjectId selfBody, ObjectId other);
    void DeliverCollision(Phase phase, const PairRecord& pair, bool sideA);
    template <typename F>
    void CallComponents(ObjectId collider, ObjectId body, F&& call);

    uint64_t PairKey(const ColliderEntry& a, const ColliderEntry& b) const;

    // Bullet's pools of contact manifolds and pair algorithms, made whole up front; sized from the
    // most a level used with the bot over many levels (16 and 33), with a wide margin. A full pool
    // falls back to the heap, so a bigger scene still works, only allocating in its frames.
    static btDefaultCollisionConstructionInfo PoolSizes();
    btDefaultCollisionConfiguration config_{PoolSizes()};
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    btSphereShape placeholderShape_{0.05f};  // shape of a body that has no solid collider
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;

    std::vector<std::unique_ptr<ColliderEntry>> colliders_;  // creation order
    std::vector<std::unique_ptr<BodyEntry>> bodies_;
    std::vector<std::unique_ptr<JointEntry>> joints_;
    std::vector<BodyEntry*> writeOrder_;  // parents before children
    uint32_t nextSerial_ = 1;
    bool dirty_ = false;
    bool writeOrderDirty_ = false;
    bool adopted_ = false;
    bool readdAll_ = false;
    float dampingDt_ = 0.02f;

    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    std::array<uint32_t, Layers::Count> collisionMask_;

    std::vector<RawContact> raw_;
    std::vector<PairRecord> current_;
    std::vector<PairRecord> previous_;
    std::vector<PointRecord> points_;  // of current_; exits carry none
    std::vector<Event> events_;
    std::vector<ColliderEntry*> sweepHits_;
    Collision scratch_;
};

// Conversions between the engine's GLM values and Bullet's.
inline btVector3 ToBt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vector3 ToVec(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quaternion ToQuat(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}

}  // namespace engine::physicsdetail
