// Registration and rebuilding: how components become Bullet objects. Nothing here runs per step unless
// something changed; Flush is a flag test otherwise.

#include "engine/physics/internal/BulletWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/FindObjects.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine::physicsdetail {
namespace {

// Bullet multiplies the two frictions of a contact; this gives the reference engine's 0.6 for two
// default materials.
constexpr float kFriction = 0.7746f;
constexpr float kSleepSpeed = 0.1f;  // m/s and rad/s below which a body may fall asleep
// With every bit set, the mask side of Bullet's group and mask test passes any group. Which layers
// really pair is decided by NeedsPair.
constexpr int kAllGroups = -1;

// Hands Bullet's broadphase question to NeedsPair. Bullet asks when two bounds start to overlap
// and then keeps the pair, so a change in anything NeedsPair reads has no effect on existing pairs
// until the object is taken out and added again.
class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const BulletWorld& world) : world_(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        return world_.NeedsPair(*static_cast<const btCollisionObject*>(proxy0->m_clientObject),
                                *static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    }

private:
    const BulletWorld& world_;
};

int GroupOf(int layer) {
    return static_cast<int>(Layers::Mask(layer));
}

// Counts the ancestors: a root gives 0, its grandchild gives 2. RefreshWriteOrder sorts by this.
int Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
    return depth;
}

// The vector owns the entries, so erasing destroys the entry. Callers must first drop the raw
// pointers to it that live elsewhere. An entry that is not in the list is ignored.
template <typename T>
void EraseEntry(std::vector<std::unique_ptr<T>>& entries, const T* entry) {
    auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.get() == entry; });
    if (it != entries.end()) entries.erase(it);
}

// Expects a unit vector. The helper axis is X unless v lies close to X, so the cross product never
// gets near zero length and can be normalized. For example (0, 1, 0) crosses with X and gives (0,
// 0, -1), while (1, 0, 0) crosses with Y and gives (0, 0, 1).
btVector3 Perpendicular(const btVector3& v) {
    btVector3 other = std::fabs(v.x()) < 0.9f ? btVector3(1, 0, 0) : btVector3(0, 1, 0);
    return v.cross(other).normalized();
}

}  // namespace

btDefaultCollisionConstructionInfo BulletWorld::PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    // At these sizes the pools take 256 × 880 = 225,280 bytes for manifolds and 512 × 192 = 98,304
    // bytes for algorithms.
    info.m_defaultMaxPersistentManifoldPoolSize = 256;   // of 880 bytes; Bullet's default is 4096
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;  // of 192 bytes; likewise
    return info;
}

BulletWorld::BulletWorld() {
    // All layers collide with each other until IgnoreLayerCollision clears bits.
    collisionMask_.fill(Layers::Everything);
    filter_ = std::make_unique<PairFilter>(*this);
    dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher_, &broadphase_, &solver_, &config_);
    dynamics_->setGravity(ToBt(gravity_));
    // The pair cache keeps only the raw pointer, so filter_ must live for as long as objects can
    // be added to the world.
    dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Static objects sleep and are refreshed by hand when they move, so a step skips their bounds.
    dynamics_->setForceUpdateAllAabbs(false);
    raw_.reserve(256);
    current_.reserve(256);
    previous_.reserve(256);
    points_.reserve(1024);
    events_.reserve(256);
    sweepHits_.reserve(16);
}

BulletWorld::~BulletWorld() {
    // Constraints leave the world first because they refer to bodies. Clearing the back pointers
    // matters for components that outlive this world: they must not keep pointers to freed
    // entries.
    for (auto& j : joints_) {
        DropConstraint(*j);
        j->joint->world_ = nullptr;
        j->joint->entry_ = nullptr;
    }
    for (auto& c : colliders_) {
        RemoveColliderObject(*c);
        c->collider->world_ = nullptr;
        c->collider->entry_ = nullptr;
    }
    for (auto& b : bodies_) {
        if (b->inWorld) dynamics_->removeRigidBody(b->body.get());
        b->inWorld = false;
        b->rigidbody->world_ = nullptr;
        b->rigidbody->entry_ = nullptr;
    }
    joints_.clear();
    // Bodies go before colliders: a body's compound points at shapes held by the collider entries,
    // so no compound may outlive them.
    bodies_.clear();
    colliders_.clear();
}

// ---- registration ----

void BulletWorld::AddCollider(Collider& collider) {
    assert(!collider.entry_ && "collider registered twice");
    // Registration only records the component. Its shape, owning body and Bullet object are worked
    // out in the next Flush, so components may register in any order.
    auto entry = std::make_unique<ColliderEntry>();
    entry->collider = &collider;
    // Colliders, bodies and joints draw from the same counter, so a serial is unique across all
    // three kinds.
    entry->serial = nextSerial_++;
    // Any collider that is neither a sphere nor a capsule is treated as a box, so a new collider
    // class needs its own branch here.
    if (dynamic_cast<SphereCollider*>(&collider))
        entry->kind = ShapeKind::Sphere;
    else if (dynamic_cast<CapsuleCollider*>(&collider))
        entry->kind = ShapeKind::Capsule;
    else
        entry->kind = ShapeKind::Box;
    collider.world_ = this;
    collider.entry_ = entry.get();
    colliders_.push_back(std::move(entry));
    dirty_ = true;
}

void BulletWorld::RemoveCollider(Collider& collider) {
    ColliderEntry* c = collider.entry_;
    collider.world_ = nullptr;
    collider.entry_ = nullptr;
    if (!c) return;
    // The entry must be out of the body's compound and out of the world before EraseEntry destroys
    // it. Detaching also marks the body dirty, so its mass properties are worked out again without
    // this shape.
    DetachFromBody(*c);
    RemoveColliderObject(*c);
    EraseEntry(colliders_, c);
}

void BulletWorld::MarkDirty(Collider& collider) {
    if (!collider.entry_) return;
    collider.entry_->dirty = true;
    dirty_ = true;
}

void BulletWorld::AddBody(Rigidbody& rigidbody) {
    assert(!rigidbody.entry_ && "rigidbody registered twice");
    auto entry = std::make_unique<BodyEntry>();
    entry->rigidbody = &rigidbody;
    entry->serial = nextSerial_++;
    // Zero mass and the placeholder shape are only there to let the body exist at once.
    // RebuildBody supplies the real shape, mass and pose, and only then adds it to the world.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, &entry->motion, &placeholderShape_);
    entry->body = std::make_unique<btRigidBody>(info);
    // The user pointer and index let NeedsPair and ColliderOf get from a Bullet object back to its
    // entry. The pointer stays valid when bodies_ grows, because the vector holds unique_ptrs and
    // the entries themselves do not move.
    entry->body->setUserPointer(entry.get());
    entry->body->setUserIndex(kBodyObject);
    rigidbody.world_ = this;
    rigidbody.entry_ = entry.get();
    bodies_.push_back(std::move(entry));
    // Colliders below this object may have belonged to a body further up, or to none. Marking them
    // makes ResolveCollider look for their nearest body again.
    MarkSubtreeColliders(rigidbody.transform());
    // Only joints waiting for this body: building a joint captures the bodies' current pose as its rest.
    for (auto& j : joints_) {
        if (!j->constraint &&
            (j->joint->connectedBody() == &rigidbody || &j->joint->gameObject() == &rigidbody.gameObject())) {
            j->dirty = true;
        }
    }
    writeOrderDirty_ = true;
    dirty_ = true;
}

void BulletWorld::RemoveBody(Rigidbody& rigidbody) {
    BodyEntry* b = rigidbody.entry_;
    rigidbody.world_ = nullptr;
    rigidbody.entry_ = nullptr;
    if (!b) return;
    // Constraints hold references to their bodies, so they must go before the body does. The
    // joints stay registered and are marked dirty, so the next Flush judges them again.
    for (auto& j : joints_) {
        if (j->bodyA == b || j->bodyB == b) {
            DropConstraint(*j);
            j->dirty = true;
        }
    }
    if (b->inWorld) dynamics_->removeRigidBody(b->body.get());
    // The compound is about to be destroyed with the entry, so the links are simply cleared here
    // rather than undone one by one through DetachFromBody. Each collider then looks for another
    // body further up, or becomes static.
    for (auto& c : colliders_) {
        if (c->body != b) continue;
        c->body = nullptr;
        c->childIndex = -1;
        c->dirty = true;
    }
    EraseEntry(bodies_, b);
    // writeOrder_ holds raw pointers, one of them to the entry just freed. It is emptied now
    // instead of at the next Flush so that nobody can follow that pointer in between.
    writeOrder_.clear();
    writeOrderDirty_ = true;
    dirty_ = true;
}

void BulletWorld::MarkDirty(Rigidbody& rigidbody) {
    if (!rigidbody.entry_) return;
    rigidbody.entry_->dirty = true;
    dirty_ = true;
}

void BulletWorld::AddJoint(Joint& joint) {
    assert(!joint.entry_ && "joint registered twice");
    auto entry = std::make_unique<JointEntry>();
    entry->joint = &joint;
    entry->serial = nextSerial_++;
    joint.world_ = this;
    joint.entry_ = entry.get();
    joints_.push_back(std::move(entry));
    dirty_ = true;
}

void BulletWorld::RemoveJoint(Joint& joint) {
    JointEntry* j = joint.entry_;
    joint.world_ = nullptr;
    joint.entry_ = nullptr;
    if (!j) return;
    DropConstraint(*j);
    EraseEntry(joints_, j);
}

void BulletWorld::MarkDirty(Joint& joint) {
    if (!joint.entry_) return;
    joint.entry_->dirty = true;
    dirty_ = true;
}

void BulletWorld::MarkSubtreeColliders(const Transform& root) {
    for (auto& c : colliders_) {
        if (c->collider->transform().IsChildOf(root)) {
            c->dirty = true;
            dirty_ = true;
        }
    }
}

// Components enabled before the module was installed registered nowhere; take them in once.
void BulletWorld::AdoptExisting() {
    // Set before the engine check, so the scan is attempted once only, even if no engine is
    // current at that time.
    adopted_ = true;
    if (!Engine::HasCurrent()) return;
    ForEachComponentOfType<Rigidbody>(false, [this](Rigidbody& rb) {
        if (rb.isActiveAndEnabled() && !rb.world_) AddBody(rb);
        return true;
    });
    ForEachComponentOfType<Collider>(false, [this](Collider& c) {
        if (c.isActiveAndEnabled() && !c.world_) AddCollider(c);
        return true;
    });
    ForEachComponentOfType<Joint>(false, [this](Joint& j) {
        if (j.isActiveAndEnabled() && !j.world_) AddJoint(j);
        return true;
    });
}

// ---- settings ----

void BulletWorld::SetGravity(const Vector3& gravity) {
    gravity_ = gravity;
    dynamics_->setGravity(ToBt(gravity));
    // Bullet's own setGravity passes the new value only to bodies that are awake. This loop
    // reaches the sleeping ones too and wakes them, or they would rest on under the old pull.
    // Bodies not built yet get the value in RebuildBody.
    for (auto& b : bodies_) {
        if (!b->built) continue;
        ApplyGravityFlag(*b);
        b->body->activate(true);
    }
}

void BulletWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= Layers::Count || b < 0 || b >= Layers::Count) {
        Log::Error("IgnoreLayerCollision: layers {} and {} must both be in [0, {}).", a, b, Layers::Count);
        return;
    }
    // The table is kept symmetric: ignoring 3 and 5 clears layer 5 in row 3 and layer 3 in row 5.
    // That is why comparing row a alone is enough to tell whether anything changed.
    uint32_t before = collisionMask_[a];
    if (ignore) {
        collisionMask_[a] &= ~Layers::Mask(b);
        collisionMask_[b] &= ~Layers::Mask(a);
    } else {
        collisionMask_[a] |= Layers::Mask(b);
        collisionMask_[b] |= Layers::Mask(a);
    }
    if (before == collisionMask_[a]) return;
    // Existing pairs were accepted under the old table: re-add everything so the filter sees it again.
    for (auto& c : colliders_) c->dirty = true;
    for (auto& body : bodies_) body->dirty = true;
    dirty_ = true;
}

// ---- flush ----

void BulletWorld::Flush() {
    // Adoption must come before the flag test, because the components it takes in are what sets
    // dirty_.
    if (!adopted_) AdoptExisting();
    if (!dirty_) return;
    dirty_ = false;
    // The order of the passes matters. Resolving colliders finds their bodies and shapes and marks
    // those bodies dirty; bodies then gather the shapes into compounds; collider objects come
    // next; joints come last because they need both bodies in the world. ResolveCollider leaves
    // the collider's own flag set, so the third pass picks up the same colliders.
    for (auto& c : colliders_)
        if (c->dirty) ResolveCollider(*c);
    for (auto& b : bodies_)
        if (b->dirty) RebuildBody(*b);
    for (auto& c : colliders_)
        if (c->dirty) RebuildColliderObject(*c);
    for (auto& j : joints_)
        if (j->dirty) RebuildJoint(*j);
    if (writeOrderDirty_) RefreshWriteOrder();
}

BodyEntry* BulletWorld::FindBodyFor(const Collider& collider) const {
    // Starts at the collider's own object and climbs, so the nearest registered body wins. A
    // Rigidbody that is not registered with this world is passed over and the search goes on above
    // it.
    for (Transform* t = &collider.transform(); t; t = t->parent()) {
        Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>();
        if (rb && rb->world_ == this && rb->entry_) return rb->entry_;
    }
    return nullptr;
}

void BulletWorld::DetachFromBody(ColliderEntry& c) {
    if (!c.body) return;
    // The shape may be freed before the body is rebuilt: take it out of the compound now.
    if (c.childIndex >= 0 && c.shape) c.body->compound.removeChildShape(c.shape.get());
    c.childIndex = -1;
    auto& solids = c.body->solids;
    solids.erase(std::remove(solids.begin(), solids.end(), &c), solids.end());
    // Bullet fills the gap in a compound with its last child, whereas solids keeps its order. The
    // two therefore stop matching by index, and the body has to be rebuilt to number its children
    // afresh.
    c.body->dirty = true;
    dirty_ = true;
}

void BulletWorld::ResolveCollider(ColliderEntry& c) {
    Collider& collider = *c.collider;
    Transform& t = collider.transform();
    // Leaves the old body and the world before EnsureShape and ApplyGeometry touch the shape, so
    // neither holds it while it changes. If the owner changes, both the old and the new body end
    // up dirty.
    DetachFromBody(c);
    RemoveColliderObject(c);
    // Parent and layer are also the snapshot that DetectStructureChanges compares against on later
    // checks.
    c.parent = t.parent();
    c.layer = collider.gameObject().layer();
    c.trigger = collider.isTrigger();
    c.body = FindBodyFor(collider);
    if (c.body) c.body->dirty = true;
    EnsureShape(c);
    ApplyGeometry(c);
    c.matrix = t.localToWorldMatrix();
}

void BulletWorld::RebuildBody(BodyEntry& b) {
    b.dirty = false;
    btRigidBody& body = *b.body;
    Rigidbody& rb = *b.rigidbody;
    Transform& t = rb.transform();
    // Taking the body out and adding it again discards its old pairs, so the filter is asked
    // afresh with the new layer, shapes and kinematic state.
    if (b.inWorld) {
        dynamics_->removeRigidBody(&body);
        b.inWorld = false;
    }
    while (b.compound.getNumChildShapes() > 0)
        b.compound.removeChildShapeByIndex(b.compound.getNumChildShapes() - 1);
    b.solids.clear();
    // The index of a child in the compound equals its position in solids, and ColliderOf relies on
    // that to turn a contact's child index into a collider. Triggers stay out of the compound, so
    // they add neither contacts nor mass; they have an object of their own.
    for (auto& cp : colliders_) {
        ColliderEntry& c = *cp;
        if (c.body != &b || c.trigger || !c.shape) continue;
        c.childTransform = ChildTransform(c, b);
        c.childIndex = b.compound.getNumChildShapes();
        b.compound.addChildShape(c.childTransform, c.shape.get());
        b.solids.push_back(&c);
    }
    body.setCollisionShape(b.solids.empty() ? static_cast<btCollisionShape*>(&placeholderShape_)
                                            : &b.compound);

    b.layer = rb.gameObject().layer();
    b.parent = t.parent();
    b.depth = Depth(t);
    const bool wasKinematic = b.kinematic;
    b.kinematic = rb.isKinematic();
    // Both bits are cleared because the body object is reused and may have been kinematic before.
    // UpdateMassProperties follows, since setMassProps itself sets or clears the static bit
    // depending on the mass.
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    UpdateMassProperties(b);

    btTransform pose(ToBt(t.rotation()), ToBt(t.position()));
    // All copies of the pose are set together. If the interpolation pose or the motion state kept
    // the old one, a moved body could appear to slide from its former place.
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    b.motion.setWorldTransform(pose);
    b.stepStart = pose;
    b.matrix = t.localToWorldMatrix();
    // The first build takes the velocities stored on the component. Later rebuilds, such as after
    // a layer change, leave the body's current motion alone unless it switches between kinematic
    // and dynamic.
    if (!b.built) {
        body.setLinearVelocity(b.kinematic ? btVector3(0, 0, 0) : ToBt(rb.velocity_));
        body.setAngularVelocity(b.kinematic ? btVector3(0, 0, 0) : ToBt(rb.angularVelocity_));
    } else if (wasKinematic != b.kinematic) {
        // A kinematic body's velocity only described its scripted moves.
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    }
    body.setInterpolationLinearVelocity(body.getLinearVelocity());
    body.setInterpolationAngularVelocity(body.getAngularVelocity());

    const RigidbodyConstraints k = rb.constraints();
    // A factor of 0 cancels forces and impulses along that world axis; 1 leaves them as they are.
    body.setLinearFactor(btVector3(HasAny(k, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                                   HasAny(k, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                                   HasAny(k, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f));
    body.setAngularFactor(btVector3(HasAny(k, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                                    HasAny(k, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                                    HasAny(k, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f));
    ApplyDamping(b);
    body.setFriction(kFriction);
    body.setRestitution(0.0f);
    body.setSleepingThresholds(kSleepSpeed, kSleepSpeed);
    b.built = true;
    // The flag must be in place before the body is added, because Bullet reads it then to decide
    // whether to hand out the world's gravity.
    ApplyGravityFlag(b);

    // Bullet may call NeedsPair from here on, so solids, layer and kinematic must already hold
    // their new values.
    dynamics_->addRigidBody(&body, GroupOf(b.layer), kAllGroups);
    b.inWorld = true;
    // Done after adding, because Bullet puts a body without mass to sleep as it is added. The
    // forced call is needed since plain setActivationState refuses to leave DISABLE_DEACTIVATION,
    // which a body that was kinematic until now still carries.
    if (b.kinematic) {
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0.0f);
    }
    ApplyGravityFlag(b);  // adding a body gives it the world's gravity
    UpdateContinuous(b);
    writeOrderDirty_ = true;
}

void BulletWorld::UpdateMassProperties(BodyEntry& b) {
    btRigidBody& body = *b.body;
    // Bullet reads zero mass as infinite: no force or contact can move the body.
    if (b.kinematic) {
        body.setMassProps(0.0f, btVector3(0, 0, 0));
        body.updateInertiaTensor();
        return;
    }
    const float mass = b.rigidbody->mass();
    btVector3 inertia(0, 0, 0);
    if (b.solids.empty()) {
        placeholderShape_.calculateLocalInertia(mass, inertia);
    } else if (b.solids.size() == 1) {
        // One shape: its own inertia, moved to the body's origin (parallel axes).
        const ColliderEntry& c = *b.solids.front();
        c.shape->calculateLocalInertia(mass, inertia);
        const btVector3 d = c.childTransform.getOrigin();
        const btVector3 d2 = d * d;
        // Mass 2 at offset (0, 3, 0) adds 2 × (9, 0, 9) = (18, 0, 18): nothing about Y, because
        // the shape's centre lies on that axis.
        inertia += mass * btVector3(d2.y() + d2.z(), d2.x() + d2.z(), d2.x() + d2.y());
    } else {
        // Several shapes: a solid box filling their bounds, as Bullet's compound does.
        btVector3 lo, hi;
        b.compound.getAabb(btTransform::getIdentity(), lo, hi);
        // The bounds include the padding on both sides, hence twice kShapePadding. The floor on
        // the size keeps flat or tiny shapes from giving zero inertia.
        btVector3 size = hi - lo - btVector3(2, 2, 2) * kShapePadding;
        size.setMax(btVector3(1e-3f, 1e-3f, 1e-3f));
        const btVector3 s2 = size * size;
        // For mass 12 and size (1, 2, 3) the squares are (1, 4, 9), so the inertia is (13, 10, 5).
        inertia = (mass / 12.0f) * btVector3(s2.y() + s2.z(), s2.x() + s2.z(), s2.x() + s2.y());
    }
    body.setMassProps(mass, inertia);
    body.updateInertiaTensor();
}

void BulletWorld::UpdateContinuous(BodyEntry& b) {
    b.continuous = b.rigidbody->collisionDetectionMode() == CollisionDetectionMode::Continuous;
    b.sweptRadius = 0.0f;
    if (!b.continuous) return;
    btVector3 lo, hi;
    b.body->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    // Half the smallest side, without padding and at least 0.01, so the swept sphere fits the
    // thinnest direction. Bounds with half sizes 1, 0.5 and 0.25 give 0.25. Taking hi - lo cancels
    // any offset of the shapes from the body's origin.
    const btVector3 half = (hi - lo) * 0.5f - btVector3(1, 1, 1) * kShapePadding;
    b.sweptRadius = std::max(0.01f, std::min(half.x(), std::min(half.y(), half.z())));
}

// The reference engine's drag scales velocity by (1 - drag × dt) each step; Bullet's damping d scales it
// by (1 - d)^dt. Same effect at the fixed step when d = 1 - (1 - drag × dt)^(1 / dt).
void BulletWorld::ApplyDamping(BodyEntry& b) {
    const float dt = dampingDt_;
    auto convert = [dt](float drag) {
        // With dt 0.02 and drag 1, perStep is 0.98 and 0.98^50 is about 0.364, so d is about
        // 0.636; Bullet then scales by 0.364^0.02 = 0.98 each step. Drag of 1 / dt or more clamps
        // perStep to 0 and gives d = 1, a full stop. dt must be above zero, as it divides here.
        float perStep = std::max(0.0f, 1.0f - drag * dt);
        return std::clamp(1.0f - std::pow(perStep, 1.0f / dt), 0.0f, 1.0f);
    };
    b.body->setDamping(convert(b.rigidbody->drag()), convert(b.rigidbody->angularDrag()));
}

void BulletWorld::ApplyGravityFlag(BodyEntry& b) {
    btRigidBody& body = *b.body;
    const bool gravity = b.rigidbody->useGravity();
    int flags = body.getFlags();
    // The flag stops Bullet from giving the body the world's gravity later on; the setGravity call
    // replaces the value it already has. Both are needed to switch gravity off.
    body.setFlags(gravity ? (flags & ~BT_DISABLE_WORLD_GRAVITY) : (flags | BT_DISABLE_WORLD_GRAVITY));
    body.setGravity(gravity ? ToBt(gravity_) : btVector3(0, 0, 0));
}

void BulletWorld::RemoveColliderObject(ColliderEntry& c) {
    // Only withdraws the object from the world and keeps it for reuse. The objectInWorld test
    // makes repeated calls harmless.
    if (c.object && c.objectInWorld) dynamics_->removeCollisionObject(c.object.get());
    c.objectInWorld = false;
}

void BulletWorld::RebuildColliderObject(ColliderEntry& c) {
    c.dirty = false;
    RemoveColliderObject(c);
    if (!c.ownsObject() || !c.shape) {
        c.object.reset();
        return;
    }
    if (!c.object) {
        c.object = std::make_unique<btCollisionObject>();
        c.object->setUserPointer(&c);
        c.object->setUserIndex(kColliderObject);
    }
    btCollisionObject& object = *c.object;
    object.setCollisionShape(c.shape.get());
    // The object is reused between rebuilds, so the bits from its former role are cleared before
    // the new ones are set. A collider may have gained or lost a body or become a trigger since
    // then.
    int flags = object.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |= c.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    object.setCollisionFlags(flags);
    object.setFriction(kFriction);
    btTransform pose = ColliderPose(c);
    object.setWorldTransform(pose);
    object.setInterpolationWorldTransform(pose);
    // Objects that ride on a body move every step; static ones sleep until they are moved.
    object.forceActivationState(c.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    // Adding can lead straight to NeedsPair, which reads the entry's body, layer and trigger flag.
    // ResolveCollider has set these earlier in the same Flush.
    dynamics_->addCollisionObject(&object, GroupOf(c.layer), kAllGroups);
    c.objectInWorld = true;
    if (!c.body) WakeBodiesTouching(object);
}

// A sleeping body is never tested against a sleeping static object; wake those a changed static touches.
void BulletWorld::WakeBodiesTouching(const btCollisionObject& object) {
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    for (auto& b : bodies_) {
        if (!b->inWorld || b->kinematic || b->body->isActive()) continue;
        btVector3 blo, bhi;
        b->body->getAabb(blo, bhi);
        // This compares bounds, not exact shapes, so a body that is merely close may wake as well.
        // It then falls asleep again by itself.
        if (TestAabbAgainstAabb2(lo, hi, blo, bhi)) b->body->activate(true);
    }
}

void BulletWorld::RefreshWriteOrder() {
    writeOrderDirty_ = false;
    writeOrder_.clear();
    for (auto& b : bodies_) writeOrder_.push_back(b.get());
    // Parents first: writing a child's world pose before its parent moves would be undone by the parent.
    // A stable insertion sort: the list is nearly in order already, and std::stable_sort would
    // allocate a scratch buffer each time a body comes or goes.
    for (size_t i = 1; i < writeOrder_.size(); ++i) {
        BodyEntry* entry = writeOrder_[i];
        size_t j = i;
        // The strict comparison keeps entries of equal depth in their registration order: depths
        // 0, 2, 1, 1 become 0, 1, 1, 2 with the two 1s in the same sequence.
        for (; j > 0 && writeOrder_[j - 1]->depth > entry->depth; --j) writeOrder_[j] = writeOrder_[j - 1];
        writeOrder_[j] = entry;
    }
}

// ---- joints ----

void BulletWorld::DropConstraint(JointEntry& j) {
    if (j.constraint) dynamics_->removeConstraint(j.constraint.get());
    j.constraint.reset();
    // With both ends cleared, RemoveBody no longer matches this joint to a body it was once tied
    // to.
    j.bodyA = nullptr;
    j.bodyB = nullptr;
}

void BulletWorld::RebuildJoint(JointEntry& j) {
    // Cleared before the early returns, so a joint that cannot be built logs its error once per
    // change and not on each Flush.
    j.dirty = false;
    DropConstraint(j);
    Joint& joint = *j.joint;
    Rigidbody* own = joint.GetComponent<Rigidbody>();
    if (!own) {
        Log::Error("Joint on '{}' needs a Rigidbody on the same object; it does nothing.",
                   joint.gameObject().name());
        return;
    }
    Rigidbody* other = joint.connectedBody();
    if (other == own) {
        Log::Error("Joint on '{}' is connected to its own body; it does nothing.", joint.gameObject().name());
        return;
    }
    BodyEntry* a = own->world_ == this ? own->entry_ : nullptr;
    BodyEntry* b = other && other->world_ == this ? other->entry_ : nullptr;
    // Waits until both bodies are in the world; their arrival marks it dirty again.
    if (!a || !a->inWorld || (other && (!b || !b->inWorld))) return;

    Transform& t = joint.transform();
    btVector3 axis = ToBt(t.TransformDirection(joint.axis()));
    // A zero axis cannot be normalized, so it falls back to world X.
    if (axis.length2() < 1e-12f) axis = btVector3(1, 0, 0);
    axis.normalize();
    btVector3 secondary = Perpendicular(axis);
    auto* character = dynamic_cast<CharacterJoint*>(&joint);
    if (character) {
        btVector3 swing = ToBt(t.TransformDirection(character->swingAxis()));
        // Removes the part of the swing axis that lies along the twist axis, leaving the two at
        // right angles. Axis (0, 1, 0) with swing (1, 1, 0) gives (1, 0, 0). If the two are
        // parallel nothing usable is left, and the one from Perpendicular stays.
        swing -= axis * axis.dot(swing);
        if (swing.length2() > 1e-8f) secondary = swing.normalized();
    }
    // This order makes axis, secondary, third right-handed. The hinge basis only rotates the three
    // columns, so it is right-handed too, as a rotation matrix must be.
    btVector3 third = axis.cross(secondary);
    btMatrix3x3 basis;
    if (character) {
        // Cone twist: the twist axis is the frame's x.
        basis.setValue(axis.x(), secondary.x(), third.x(), axis.y(), secondary.y(), third.y(), axis.z(),
                       secondary.z(), third.z());
    } else {
        // Hinge: the hinge axis is the frame's z.
        basis.setValue(secondary.x(), third.x(), axis.x(), secondary.y(), third.y(), axis.y(), secondary.z(),
                       third.z(), axis.z());
    }
    btTransform frame(basis, ToBt(t.TransformPoint(joint.anchor())));
    // Both local frames come from the same world frame, so they coincide at this moment and the
    // joint starts without any error to correct.
    btTransform frameA = a->body->getWorldTransform().inverse() * frame;
    // Bullet's one-body constructors pin some joints to the world origin; pin to the world frame instead.
    btRigidBody& bodyB = b ? *b->body : btTypedConstraint::getFixedBody();
    btTransform frameB = bodyB.getWorldTransform().inverse() * frame;

    constexpr float rad = Mathf::Deg2Rad;
    if (character) {
        auto cone = std::make_unique<btConeTwistConstraint>(*a->body, bodyB, frameA, frameB);
        // The cone has one twist span for both directions, so the wider limit is used: -20 and 70
        // degrees give 70 each way.
        float twist = std::max(std::fabs(character->lowTwistLimit()), std::fabs(character->highTwistLimit()));
        // Bullet's first swing span turns about the frame's z, the second about y (the swing axis).
        cone->setLimit(character->swing2Limit() * rad, character->swing1Limit() * rad, twist * rad);
        j.constraint = std::move(cone);
    } else {
        auto hinge = std::make_unique<btHingeConstraint>(*a->body, bodyB, frameA, frameB);
        auto* h = dynamic_cast<HingeJoint*>(&joint);
        if (h && h->useLimits()) hinge->setLimit(h->limits().min * rad, h->limits().max * rad);
        j.constraint = std::move(hinge);
    }
    // Recorded so that RemoveBody can find this joint. bodyB stays null when the joint is pinned
    // to the world.
    j.bodyA = a;
    j.bodyB = b;
    // Bullet's parameter asks whether to disable collisions between the linked bodies, hence the
    // negation.
    dynamics_->addConstraint(j.constraint.get(), !joint.enableCollision());
    a->body->activate(true);
    if (b) b->body->activate(true);
}

// ---- per-step structure checks ----

void BulletWorld::DetectStructureChanges() {
    for (auto& c : colliders_) {
        // A dirty collider is resolved again anyway, and that refreshes the snapshot.
        if (c->dirty) continue;
        const Collider& collider = *c->collider;
        if (collider.transform().parent() != c->parent || collider.gameObject().layer() != c->layer) {
            c->dirty = true;
            dirty_ = true;
        }
    }
    for (auto& b : bodies_) {
        const Rigidbody& rb = *b->rigidbody;
        if (rb.transform().parent() != b->parent) {
            b->parent = rb.transform().parent();
            b->depth = Depth(rb.transform());
            writeOrderDirty_ = true;
        }
        // The layer is fixed into the broadphase entry when a body is added, so a new layer calls
        // for a full rebuild.
        if (rb.gameObject().layer() != b->layer) {
            b->dirty = true;
            dirty_ = true;
        }
    }
}

btRigidBody* BulletWorld::LiveBody(const Rigidbody& rigidbody) {
    // Applies pending changes first, so the caller gets a body that matches its component. The
    // result is null when the component is not registered.
    Flush();
    BodyEntry* b = rigidbody.entry_;
    return b && b->inWorld ? b->body.get() : nullptr;
}

BodyEntry* BulletWorld::Entry(const Rigidbody& rigidbody) {
    // Unlike LiveBody this does not flush, so the entry may still have changes waiting. It is null
    // for an unregistered component.
    return rigidbody.entry_;
}

// ---- pairing ----

bool BulletWorld::NeedsPair(const btCollisionObject& x, const btCollisionObject& y) const {
    // Each object is reduced to the facts the rules need. A side that cannot be described, such as
    // a body with only the placeholder shape, never pairs.
    struct Side {
        const BodyEntry* body = nullptr;
        int layer = 0;
        bool trigger = false;
        bool dynamic = false;
    };
    auto describe = [](const btCollisionObject& o, Side& s) {
        if (o.getUserIndex() == kBodyObject) {
            const auto* b = static_cast<const BodyEntry*>(o.getUserPointer());
            if (b->solids.empty()) return false;
            s.body = b;
            s.layer = b->layer;
            s.dynamic = !b->kinematic;
            return true;
        }
        if (o.getUserIndex() == kColliderObject) {
            // dynamic stays false here: an object owned by a collider is static or follows its
            // body, and is never pushed by the solver.
            const auto* c = static_cast<const ColliderEntry*>(o.getUserPointer());
            s.body = c->body;
            s.layer = c->layer;
            s.trigger = c->trigger;
            return true;
        }
        return false;
    };
    Side a, b;
    if (!describe(x, a) || !describe(y, b)) return false;
    // Keeps a trigger from reporting the body it is attached to, or another trigger on that same
    // body.
    if (a.body && a.body == b.body) return false;
    if (!LayersCollide(a.layer, b.layer)) return false;
    // A trigger needs a body on at least one side, so two static objects never report. Solid pairs
    // need a dynamic side, because between kinematic and static objects there is nothing the
    // solver could move.
    if (a.trigger || b.trigger) return a.body || b.body;
    return a.dynamic || b.dynamic;
}

ColliderEntry* BulletWorld::ColliderOf(const btCollisionObject* object, int childIndex) const {
    if (!object) return nullptr;
    if (object->getUserIndex() == kColliderObject)
        return static_cast<ColliderEntry*>(object->getUserPointer());
    if (object->getUserIndex() != kBodyObject) return nullptr;
    const auto* b = static_cast<const BodyEntry*>(object->getUserPointer());
    if (b->solids.empty()) return nullptr;
    // The index is the compound child, which matches solids as filled by RebuildBody. When it is
    // out of range, as with -1, the first solid stands in, which is exact for a body with a single
    // collider.
    if (childIndex >= 0 && childIndex < static_cast<int>(b->solids.size())) return b->solids[childIndex];
    return b->solids.front();
}

uint64_t BulletWorld::PairKey(const ColliderEntry& a, const ColliderEntry& b) const {
    // The order of the arguments counts: serials 2 and 5 give 2 × 2^32 + 5, while 5 and 2 give
    // another key. Callers must pass a pair in a consistent order to get the same key back.
    return (static_cast<uint64_t>(a.serial) << 32) | b.serial;
}

}  // namespace engine::physicsdetail
