// One physics step and its contact messages.
//
// Order: apply pending changes; push kinematic poses (through the motion state, so Bullet derives the
// velocity they push with) and moved colliders; apply the continuous forces gathered since the last step
// (Bullet clears forces after every step); step once by the fixed time; write dynamic bodies back to their
// transforms; then find contacts and message them.
//
// A collider pair touches while Bullet holds any manifold point for it: points linger within the breaking
// threshold, so a resting or rolling body does not flicker between enter and exit. Pairs are keyed by the
// two colliders' creation serials and kept sorted, so enter/stay/exit fall out of merging this step's list
// with the last one, and messages go out in the same order for the same inputs. Everything a handler could
// invalidate is copied before the first call, and every object is looked up again before each call.
// Continuous bodies are swept here rather than by Bullet, whose CCD works only for single convex shapes
// (a body here is a compound) and ignores objects without contact response (triggers): the path is swept
// with a sphere inside the body; the first solid it runs into stops the step's motion there (the solver
// deals with the contact next step), and every trigger on the way is entered.

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletWorld.h"

namespace engine::physicsdetail {
namespace {

bool Near(const btTransform& a, const btTransform& b) {
    constexpr float eps = 1e-5f;
    if ((a.getOrigin() - b.getOrigin()).length2() > eps * eps) return false;
    const btQuaternion qa = a.getRotation(), qb = b.getRotation();
    return std::fabs(std::fabs(qa.dot(qb)) - 1.0f) < 1e-6f;
}

template <typename T>
T* Resolve(ObjectId id) {
    return static_cast<T*>(Object::Resolve(id));
}

// Every trigger a swept sphere passes, whatever comes first.
class TriggerSweep final : public btCollisionWorld::ConvexResultCallback {
public:
    TriggerSweep(const BulletWorld& world, const btCollisionObject& self, std::vector<ColliderEntry*>& hits)
        : world_(world), self_(self), hits_(hits) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == &self_ || o->getUserIndex() != kColliderObject) return false;
        return static_cast<const ColliderEntry*>(o->getUserPointer())->trigger && world_.NeedsPair(self_, *o);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
        auto* c = static_cast<ColliderEntry*>(result.m_hitCollisionObject->getUserPointer());
        if (std::find(hits_.begin(), hits_.end(), c) == hits_.end()) hits_.push_back(c);
        return m_closestHitFraction;  // stays 1: later triggers on the path count too
    }

private:
    const BulletWorld& world_;
    const btCollisionObject& self_;
    std::vector<ColliderEntry*>& hits_;
};

// The first solid a swept sphere runs into, moving towards it.
class SolidSweep final : public btCollisionWorld::ConvexResultCallback {
public:
    SolidSweep(const BulletWorld& world, const btCollisionObject& self, const btVector3& motion)
        : world_(world), self_(self), motion_(motion) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != &self_ && o->hasContactResponse() && world_.NeedsPair(self_, *o);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                    result.m_hitNormalLocal;
        // Sliding along or leaving a surface is no impact.
        if (normal.dot(motion_) >= 0.0f || result.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        return m_closestHitFraction;
    }

private:
    const BulletWorld& world_;
    const btCollisionObject& self_;
    btVector3 motion_;
};

}  // namespace

void BulletWorld::Step(float dt) {
    if (!(dt > 0.0f)) return;
    if (dt != dampingDt_) {
        dampingDt_ = dt;
        for (auto& b : bodies_)
            if (b->built) ApplyDamping(*b);
    }
    if (!adopted_) AdoptExisting();
    DetectStructureChanges();
    Flush();
    SyncBodies();
    SyncColliders();
    ApplyForces();
    dynamics_->stepSimulation(dt, 0, dt);
    raw_.clear();
    SweepContinuous();
    WriteBack();
    CollectContacts();
    BuildEvents();
    Dispatch();
}

void BulletWorld::SyncBodies() {
    for (auto& bp : bodies_) {
        BodyEntry& b = *bp;
        if (!b.inWorld) continue;
        btRigidBody& body = *b.body;
        const Transform& t = b.rigidbody->transform();
        const Matrix4& m = t.localToWorldMatrix();
        b.stepStart = body.getWorldTransform();
        if (b.kinematic) {
            const bool moving = b.movePositionPending || b.moveRotationPending;
            if (!moving && m == b.matrix) continue;
            b.matrix = m;
            Vector3 p = b.movePositionPending ? b.movePosition : t.position();
            Quaternion q = b.moveRotationPending ? b.moveRotation : t.rotation();
            b.motion.setWorldTransform(btTransform(ToBt(q), ToBt(p)));
            continue;
        }
        if (m != b.matrix) {
            // Game code (or a moving parent) placed the body: teleport, keeping its velocity.
            b.matrix = m;
            btTransform pose(ToBt(t.rotation()), ToBt(t.position()));
            body.setWorldTransform(pose);
            body.setInterpolationWorldTransform(pose);
            b.motion.setWorldTransform(pose);
            body.activate(true);
            b.stepStart = pose;
        }
        b.stepStartVelocity = body.getLinearVelocity();
    }
}

void BulletWorld::SyncColliders() {
    for (auto& cp : colliders_) {
        ColliderEntry& c = *cp;
        if (!c.shape) continue;
        const Transform& t = c.collider->transform();
        const Matrix4& m = t.localToWorldMatrix();
        if (m == c.matrix) continue;
        c.matrix = m;
        bool reshaped = false;
        if (t.lossyScale() != c.scale) {
            ApplyGeometry(c);
            reshaped = true;
        }
        if (c.ownsObject()) {
            if (!c.objectInWorld) continue;
            c.object->setWorldTransform(ColliderPose(c));
            dynamics_->updateSingleAabb(c.object.get());
            if (!c.body) WakeBodiesTouching(*c.object);
        } else if (c.body && c.childIndex >= 0) {
            btTransform child = ChildTransform(c, *c.body);
            if (reshaped || !Near(child, c.childTransform)) {
                c.childTransform = child;
                c.body->compound.updateChildTransform(c.childIndex, child, false);
                c.body->compoundChanged = true;
            }
        }
    }
    for (auto& bp : bodies_) {
        BodyEntry& b = *bp;
        if (!b.compoundChanged) continue;
        b.compoundChanged = false;
        b.compound.recalculateLocalAabb();
        if (!b.kinematic) {
            UpdateMassProperties(b);
            ApplyGravityFlag(b);
        }
        UpdateContinuous(b);
    }
}

void BulletWorld::ApplyForces() {
    for (auto& bp : bodies_) {
        BodyEntry& b = *bp;
        if (b.inWorld && !b.kinematic) {
            if (!b.force.isZero()) b.body->applyCentralForce(b.force);
            if (!b.torque.isZero()) b.body->applyTorque(b.torque);
        }
        b.force.setZero();
        b.torque.setZero();
    }
}

void BulletWorld::WriteBack() {
    if (writeOrderDirty_) RefreshWriteOrder();
    for (BodyEntry* bp : writeOrder_) {
        BodyEntry& b = *bp;
        if (!b.inWorld) continue;
        btRigidBody& body = *b.body;
        Transform& t = b.rigidbody->transform();
        if (b.kinematic) {
            if (b.movePositionPending) t.SetPosition(b.movePosition);
            if (b.moveRotationPending) t.SetRotation(b.moveRotation);
            if (b.movePositionPending || b.moveRotationPending) b.matrix = t.localToWorldMatrix();
            b.movePositionPending = b.moveRotationPending = false;
            b.stepStartVelocity = body.getLinearVelocity();
            continue;
        }
        if (!body.isActive()) continue;
        btTransform pose = body.getWorldTransform();
        const RigidbodyConstraints k = b.rigidbody->constraints();
        if (k != RigidbodyConstraints::None) {
            // The factors stop the solver; this also stops the drift of its position correction.
            btVector3 o = pose.getOrigin();
            const btVector3& s = b.stepStart.getOrigin();
            if (HasAny(k, RigidbodyConstraints::FreezePositionX)) o.setX(s.x());
            if (HasAny(k, RigidbodyConstraints::FreezePositionY)) o.setY(s.y());
            if (HasAny(k, RigidbodyConstraints::FreezePositionZ)) o.setZ(s.z());
            pose.setOrigin(o);
            if ((k & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation)
                pose.setBasis(b.stepStart.getBasis());
            body.setWorldTransform(pose);
            body.setInterpolationWorldTransform(pose);
        }
        t.SetPositionAndRotation(ToVec(pose.getOrigin()), ToQuat(pose.getRotation()));
        b.matrix = t.localToWorldMatrix();
    }
}

void BulletWorld::SweepContinuous() {
    for (auto& bp : bodies_) {
        BodyEntry& b = *bp;
        if (!b.inWorld || !b.continuous || b.solids.empty()) continue;
        btRigidBody& body = *b.body;
        const btVector3 from = b.stepStart.getOrigin();
        btVector3 to = body.getWorldTransform().getOrigin();
        const btVector3 motion = to - from;
        if (motion.length2() < b.sweptRadius * b.sweptRadius) continue;
        btSphereShape probe(b.sweptRadius);
        const btTransform start(btQuaternion::getIdentity(), from);
        if (!b.kinematic) {
            SolidSweep solid(*this, body, motion);
            dynamics_->convexSweepTest(&probe, start, btTransform(btQuaternion::getIdentity(), to), solid);
            if (solid.hasHit()) {
                to = from + motion * solid.m_closestHitFraction;
                btTransform pose = body.getWorldTransform();
                pose.setOrigin(to);
                body.setWorldTransform(pose);
                body.setInterpolationWorldTransform(pose);
                b.motion.setWorldTransform(pose);
            }
        }
        sweepHits_.clear();
        TriggerSweep triggers(*this, body, sweepHits_);
        dynamics_->convexSweepTest(&probe, start, btTransform(btQuaternion::getIdentity(), to), triggers);
        for (ColliderEntry* hit : sweepHits_) {
            ColliderEntry* x = b.solids.front();
            ColliderEntry* y = hit;
            if (x->serial > y->serial) std::swap(x, y);
            raw_.push_back({PairKey(*x, *y), true, -1, false, x, y});
        }
    }
}

void BulletWorld::CollectContacts() {
    const int manifolds = dispatcher_.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const btManifoldPoint& p = m->getContactPoint(0);
        ColliderEntry* a = ColliderOf(m->getBody0(), p.m_index0);
        ColliderEntry* b = ColliderOf(m->getBody1(), p.m_index1);
        if (!a || !b || a == b) continue;
        const bool swapped = a->serial > b->serial;
        if (swapped) std::swap(a, b);
        raw_.push_back({PairKey(*a, *b), a->trigger || b->trigger, i, swapped, a, b});
    }
    std::sort(raw_.begin(), raw_.end(), [](const RawContact& x, const RawContact& y) {
        if (x.key != y.key) return x.key < y.key;
        if (x.trigger != y.trigger) return x.trigger < y.trigger;
        return x.manifold < y.manifold;
    });

    current_.clear();
    points_.clear();
    for (size_t i = 0; i < raw_.size();) {
        const RawContact& first = raw_[i];
        PairRecord pair{};
        pair.key = first.key;
        pair.trigger = first.trigger;
        pair.colliderA = first.a->collider->id();
        pair.colliderB = first.b->collider->id();
        pair.bodyA = first.a->body ? first.a->body->rigidbody->id() : ObjectId{};
        pair.bodyB = first.b->body ? first.b->body->rigidbody->id() : ObjectId{};
        pair.velocityA = first.a->body ? first.a->body->stepStartVelocity : btVector3(0, 0, 0);
        pair.velocityB = first.b->body ? first.b->body->stepStartVelocity : btVector3(0, 0, 0);
        pair.firstPoint = static_cast<uint32_t>(points_.size());
        size_t j = i;
        for (; j < raw_.size() && raw_[j].key == first.key && raw_[j].trigger == first.trigger; ++j) {
            if (raw_[j].manifold < 0 || first.trigger) continue;  // triggers carry no points
            const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(raw_[j].manifold);
            const float side = raw_[j].swapped ? -1.0f : 1.0f;
            for (int k = 0; k < m->getNumContacts(); ++k) {
                const btManifoldPoint& p = m->getContactPoint(k);
                points_.push_back({(p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f,
                                   p.m_normalWorldOnB * side, p.getDistance(), p.getAppliedImpulse()});
            }
        }
        pair.pointCount = static_cast<uint32_t>(points_.size()) - pair.firstPoint;
        current_.push_back(pair);
        i = j;
    }
}

void BulletWorld::BuildEvents() {
    events_.clear();
    auto less = [](const PairRecord& x, const PairRecord& y) {
        return x.key != y.key ? x.key < y.key : x.trigger < y.trigger;
    };
    size_t i = 0, j = 0;
    while (i < current_.size() || j < previous_.size()) {
        if (j == previous_.size() || (i < current_.size() && less(current_[i], previous_[j]))) {
            events_.push_back({Phase::Enter, false, static_cast<uint32_t>(i++)});
        } else if (i == current_.size() || less(previous_[j], current_[i])) {
            events_.push_back({Phase::Exit, true, static_cast<uint32_t>(j++)});
        } else {
            events_.push_back({Phase::Stay, false, static_cast<uint32_t>(i++)});
            ++j;
        }
    }
}

void BulletWorld::Dispatch() {
    for (const Event& e : events_) {
        const PairRecord& pair = e.fromPrevious ? previous_[e.index] : current_[e.index];
        if (pair.trigger) {
            DeliverTrigger(e.phase, pair.colliderA, pair.bodyA, pair.colliderB);
            DeliverTrigger(e.phase, pair.colliderB, pair.bodyB, pair.colliderA);
        } else {
            DeliverCollision(e.phase, pair, true);
            DeliverCollision(e.phase, pair, false);
        }
    }
    std::swap(previous_, current_);
}

// The collider's object hears of its contacts, and so does its body's object when that is another one.
template <typename F>
void BulletWorld::CallComponents(ObjectId colliderId, ObjectId bodyId, F&& call) {
    Collider* collider = Resolve<Collider>(colliderId);
    if (!collider) return;
    Ref<GameObject> targets[2] = {Ref<GameObject>(collider->gameObject()), Ref<GameObject>()};
    if (Rigidbody* rb = Resolve<Rigidbody>(bodyId); rb && &rb->gameObject() != &collider->gameObject())
        targets[1] = Ref<GameObject>(rb->gameObject());
    for (const Ref<GameObject>& target : targets) {
        // By index: a handler may add components to the object it is told about.
        for (size_t i = 0;; ++i) {
            GameObject* go = target.get();
            if (!go || !go->activeInHierarchy() || i >= go->components().size()) break;
            call(*go->components()[i]);
        }
    }
}

void BulletWorld::DeliverTrigger(Phase phase, ObjectId self, ObjectId selfBody, ObjectId other) {
    CallComponents(self, selfBody, [&](Component& component) {
        Collider* o = Resolve<Collider>(other);
        if (!o) return;
        switch (phase) {
            case Phase::Enter:
                component.OnTriggerEnter(*o);
                break;
            case Phase::Stay:
                component.OnTriggerStay(*o);
                break;
            case Phase::Exit:
                component.OnTriggerExit(*o);
                break;
        }
    });
}

void BulletWorld::DeliverCollision(Phase phase, const PairRecord& pair, bool sideA) {
    const ObjectId self = sideA ? pair.colliderA : pair.colliderB;
    const ObjectId other = sideA ? pair.colliderB : pair.colliderA;
    const ObjectId otherBody = sideA ? pair.bodyB : pair.bodyA;
    const float side = sideA ? 1.0f : -1.0f;
    CallComponents(self, sideA ? pair.bodyA : pair.bodyB, [&](Component& component) {
        Collider* o = Resolve<Collider>(other);
        Collider* me = Resolve<Collider>(self);
        if (!o || !me) return;
        Collision& c = scratch_;
        c.collider_ = o;
        c.rigidbody_ = Resolve<Rigidbody>(otherBody);
        c.contacts_.clear();
        btVector3 impulse(0, 0, 0);
        if (phase != Phase::Exit) {
            for (uint32_t k = 0; k < pair.pointCount; ++k) {
                const PointRecord& p = points_[pair.firstPoint + k];
                c.contacts_.push_back({ToVec(p.point), ToVec(p.normal * side), p.separation, me, o});
                impulse += p.normal * (p.impulse * side);
            }
        }
        c.impulse_ = ToVec(impulse);
        c.relativeVelocity_ =
            sideA ? ToVec(pair.velocityB - pair.velocityA) : ToVec(pair.velocityA - pair.velocityB);
        switch (phase) {
            case Phase::Enter:
                component.OnCollisionEnter(c);
                break;
            case Phase::Stay:
                component.OnCollisionStay(c);
                break;
            case Phase::Exit:
                component.OnCollisionExit(c);
                break;
        }
    });
}

}  // namespace engine::physicsdetail
